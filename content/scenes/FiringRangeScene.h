#pragma once
// "Firing Range": the player rig with its guns on a range of lanes, each with
// a station facing its targets: a crate stack to break, an explosive barrel
// with witness crates and an apple hanging above, a grenade lane with a
// target crate and a land mine, an ammunition box, a package character
// standing watch, and a wall of panels with every surface tag.
//
// Tapping "Station NAME" (Crate, Barrel, Grenade, Ammo, Character, Metal,
// Water) puts the player at that station. "Range Fire" casts the camera's
// shot ray and hands its hit to the weapons' hit resolution with the current
// weapon; "Range Throw" throws a pooled grenade ahead, unpulled. The button
// "Pick Up Ammo" is the ammunition box's pick-up binding. A probe logs each
// change on the range ("range: Crate hit points 35", "range: Barrel
// detonated", "range: player health 99", "range: grenade went off",
// "range: Pistol reserve 144", ...).
//
// The effects run as on the strongest devices (the scene simulates tier 9).

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kFiringRangeScene = "Firing Range";

void buildFiringRange(eng::World& world);

}  // namespace content
