/*
 * Applies two selection rules to the hub's unlockedGuns, each bound by name in the constructor so
 * that it can be called through the method table. Both look up the hub first and do nothing
 * without one. The main rule adds up magazine and reserve for each gun, hands the winner to the
 * hub's AssignWeapon and then refreshes gunIndex. The backup rule looks at magazines alone and
 * selects directly on the inventory.
 */
#include "game/player/weapons/SelectGunWithAmmo.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

SelectGunWithAmmo::SelectGunWithAmmo() {
  method("selectGunWithAmmoMethod", [this] { selectGunWithAmmoMethod(); });
  method("selectGunWithAmmoMethodBackup", [this] { selectGunWithAmmoMethodBackup(); });
}

// A handler on this same object wins over the shared instance. The result is null when neither
// exists, so callers must check it.
AccessibleObjectsHandler* SelectGunWithAmmo::hub() const {
  if (AccessibleObjectsHandler* own = getComponent<AccessibleObjectsHandler>()) return own;
  return AccessibleObjectsHandler::Instance.get();
}

void SelectGunWithAmmo::selectGunWithAmmoMethod() {
  eng::Log::info("select Gun with Ammo Method");
  AccessibleObjectsHandler* h = hub();
  if (!h) return;
  const PlayerWeapons* inventory = h->playerData.playerWeaponScript.get();
  auto totalAmmo = [inventory](int gun) {
    const WeaponBehavior* w = inventory ? inventory->weaponAt(gun) : nullptr;
    return w ? w->bulletsLeft + w->ammo : 0;
  };

  int chosen = -1;
  int best = 0;
  for (int gun : h->unlockedGuns) {
    // Gun 0 is held back as the fallback, however much it has: with totals of 50 for gun 0 and 12
    // for guns 3 and 5, gun 3 is chosen.
    if (gun == 0) continue;
    const int ammo = totalAmmo(gun);
    if (ammo > best) {  // strictly more: the earlier gun wins a tie
      chosen = gun;
      best = ammo;
    }
  }
  if (chosen < 0 && totalAmmo(0) > 0) chosen = 0;
  if (chosen >= 0) h->call("AssignWeapon", chosen);
  h->gunIndex = h->getCurrentGunIndexInAvailableGuns();
}

void SelectGunWithAmmo::selectGunWithAmmoMethodBackup() {
  static constexpr std::array<int, 15> kWeaponOf{2, 6, 1, 5, 7, 15, 3, 4, 8, 9, 11, 12, 13, 14, 16};
  AccessibleObjectsHandler* h = hub();
  PlayerWeapons* inventory = h ? h->playerData.playerWeaponScript.get() : nullptr;
  if (!inventory) return;
  int mapped = 0;
  for (int gun : h->unlockedGuns) {
    if (gun >= 0 && gun <= 14) mapped = kWeaponOf[static_cast<size_t>(gun)];
    if (const WeaponBehavior* w = inventory->weaponAt(mapped); w && w->bulletsLeft > 0) {
      inventory->SelectWeapon(gun);
      return;
    }
  }
}
