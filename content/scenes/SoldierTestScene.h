#pragma once
// "Soldier Test": one enemy soldier against the player in a small yard with
// a crate to take cover behind. The soldier notices the player in its field
// of view, takes cover, and fires volleys at the player from the crate's
// end. Holding "Aim Soldier" keeps the player's view on the soldier's
// head (as a focus button would); the player's own "Fire" shoots it.
//
// A probe logs what happens, each change once: "soldier test: spotted the
// player", "soldier test: in cover", "soldier test: player health N",
// "soldier test: aiming at the soldier", "soldier test: sights on PART",
// "soldier test: kills N" (the level hub's kill count), "soldier test:
// headshots N", "soldier test: soldier removed", "soldier test: body
// removed".

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kSoldierTestScene = "Soldier Test";

void buildSoldierTest(eng::World& world);

}  // namespace content
