#pragma once
// The weapon half of the first-person rig: the guns of the gun table
// (content/data/guns.json) and the melee and unarmed entries in gun-index
// order, the grenade, the weapon camera with its projection switch, the
// per-gun weapon-camera records, the weapon sway, the machine-gun sound loop,
// aim assist on the look object and the headshot medal on the HUD.
//
// The player rig calls addWeaponRig on its freshly built root; the weapon
// object becomes a sibling of the look object that follows the main camera.

#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

class GunTable;

namespace content {

/// The gun table, loaded and checked once; a bad table stops the program
/// with the file, the record and the field named (std::runtime_error).
const GunTable& gunTable();
std::string gunTablePath();

/// Adds the weapons and their helpers to a player rig built by
/// buildPlayerRig (its "Camera Look", "Main Camera", "Weapons" and
/// "HUD Canvas" objects).
void addWeaponRig(eng::World& world, eng::GameObject& rigRoot);

}  // namespace content
