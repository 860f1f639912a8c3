#pragma once
// The set-ups of the boss scene's second round (levels 35 to 55), each
// holding a fixed wave script with its scene data; level 60 plays the live
// director. Built after the boss scene's manager, organiser and director.

namespace eng {
class World;
}

class BossModeOrganizer;
class GameManager;
class WavesSystem;

namespace content {

void addBossFixedWaves(eng::World& world, GameManager& manager, const BossModeOrganizer& organizer,
                       WavesSystem& director);

}  // namespace content
