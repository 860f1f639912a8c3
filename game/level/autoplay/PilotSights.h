#pragma once
// What the level pilots read of the player and the soldiers: the gun in the
// player's hands, the soldier a collider belongs to, whether it still
// fights, and its head.

namespace eng {
class Collider;
class Transform;
}  // namespace eng
namespace Marlowen {
class HealthScript;
}
class AccessibleObjectsHandler;
class WeaponBehavior;

namespace autoplay {

/// The held gun: the weapon list's current one, else the player's own.
const WeaponBehavior* heldGun(const AccessibleObjectsHandler& hub);
/// The soldier a collider belongs to: its hit box's health, else the
/// health above it; null for anything else.
const Marlowen::HealthScript* soldierOf(const eng::Collider& c);
/// Still in the fight: enabled, not dead, health above 0.
bool alive(const Marlowen::HealthScript& s);
/// The soldier's head hit box, or null.
eng::Transform* headOf(const Marlowen::HealthScript& s);

}  // namespace autoplay
