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

/// The stand-alone side mode's level: the boss battlefield with the player
/// station, WavesSystem7 and its victory panel "Vectory".
inline constexpr const char* kBossSideModeScene = "Boss Side Mode";

void buildBossSideMode(eng::World& world);
/// `--autoplay side:1`: the side mode's level list stores "LevelNumbers"
/// and loads the level; the boss pilot plays it until its victory panel.
void registerBossSideModeAutoplay();

void addBossFixedWaves(eng::World& world, GameManager& manager, const BossModeOrganizer& organizer,
                       WavesSystem& director);

}  // namespace content
