#pragma once
// On the hub object: when the weapon in hand runs completely dry, switch to
// the owned gun with the most ammunition (magazine plus reserve).

#include "engine/core/Behaviour.h"

class AccessibleObjectsHandler;

class SelectGunWithAmmo : public eng::Behaviour {
 public:
  SelectGunWithAmmo();

  /// Picks the first owned gun other than 0 with ammunition, replaced by any
  /// later one with strictly more; gun 0 when only it has some; else none.
  /// A pick goes through the hub's AssignWeapon; the hub's gunIndex follows
  /// the selected gun in every case.
  void selectGunWithAmmoMethod();
  /// An older rule (bound in scenes only): maps each owned gun through a
  /// fixed weapon table and selects the first whose mapped weapon has a
  /// loaded magazine.
  void selectGunWithAmmoMethodBackup();

 private:
  AccessibleObjectsHandler* hub() const;
};
