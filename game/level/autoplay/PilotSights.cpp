/*
 * Reads game state for the autoplay pilot: a ray's hit becomes a soldier, and the hub yields the
 * held gun. Nothing here changes that state, and lookups that find nothing return null.
 */
#include "game/level/autoplay/PilotSights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace autoplay {

const WeaponBehavior* heldGun(const AccessibleObjectsHandler& hub) {
  if (const PlayerWeapons* weapons = hub.playerData.playerWeaponScript.get())
    if (const WeaponBehavior* w = weapons->weaponAt(weapons->currentWeapon)) return w;
  // With no weapon in the current slot, the player's own weapon handle serves.
  const FPSPlayer* player = hub.playerData.fpsPlayerScript.get();
  return player ? player->WeaponBehaviorComponent.get() : nullptr;
}

const Marlowen::HealthScript* soldierOf(const eng::Collider& c) {
  // A hit box names its soldier directly; the parent search covers colliders without that link.
  if (const Marlowen::HitBox* box = c.gameObject().getComponent<Marlowen::HitBox>())
    if (const Marlowen::HealthScript* h = box->myScript.get()) return h;
  return c.gameObject().getComponentInParent<Marlowen::HealthScript>();
}

// Zero health rules a soldier out even while isdead is still false.
bool alive(const Marlowen::HealthScript& s) { return s.isActiveAndEnabled() && !s.isdead && s.health > 0.0f; }

eng::Transform* headOf(const Marlowen::HealthScript& s) {
  for (const Marlowen::HitBox* box : s.gameObject().getComponentsInChildren<Marlowen::HitBox>())
    if (box->isHead) return &box->transform();
  return nullptr;
}

}  // namespace autoplay
