/*
 * Decides which launcher of a rig acts. awake collects the launchers, start hands them the shared
 * settings, and update makes their OnActive flags follow CurrentWeapon every frame, so writing the
 * index is enough to change weapon. Fire requests go to the launcher at that index, whose own gate
 * decides whether a shot leaves.
 */
#include "game/boss/weapons/WeaponController1.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/boss/weapons/TankWeaponLauncher.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

WeaponController1::WeaponController1() {
  method("LaunchWeapon", [this](const Arg& a) {
    if (a.has_value())
      LaunchWeapon(argInt(a));
    else
      LaunchWeapon();
  });
  method("SwitchWeapon", [this] { SwitchWeapon(); });
}

void WeaponController1::awake() {
  std::vector<TankWeaponLauncher*> found;
  for (Transform* child : transform().children())
    for (TankWeaponLauncher* l : child->gameObject().getComponentsInChildren<TankWeaponLauncher>(true)) found.push_back(l);
  // When the search below the children finds nothing, a list filled in beforehand is kept.
  if (found.empty()) return;
  WeaponLists.clear();
  for (TankWeaponLauncher* l : found) {
    l->TargetTag = TargetTag;
    WeaponLists.emplace_back(l);
  }
}

void WeaponController1::start() {
  for (const Handle<TankWeaponLauncher>& entry : WeaponLists)
    if (TankWeaponLauncher* l = entry.get()) {
      // Repeated here for launchers in a list that awake kept, which did not get their tags there.
      l->TargetTag = TargetTag;
      l->ShowCrosshair = ShowCrosshair;
    }
}

void WeaponController1::update() {
  // All flags are cleared first, so an index outside the list leaves no launcher active.
  for (const Handle<TankWeaponLauncher>& entry : WeaponLists)
    if (TankWeaponLauncher* l = entry.get()) l->OnActive = false;
  if (TankWeaponLauncher* current = GetCurrentWeapon()) current->OnActive = true;
}

TankWeaponLauncher* WeaponController1::GetCurrentWeapon() const {
  if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
  return WeaponLists[static_cast<size_t>(CurrentWeapon)].get();
}

void WeaponController1::LaunchWeapon(int index) {
  CurrentWeapon = index;
  LaunchWeapon();
}

void WeaponController1::LaunchWeapon() {
  if (TankWeaponLauncher* current = GetCurrentWeapon()) current->Shoot();
}

void WeaponController1::SwitchWeapon() {
  CurrentWeapon += 1;
  // With three launchers, index 2 wraps to 0. An empty list also ends at 0.
  if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
  // Sets the flags at once instead of waiting for the next update.
  for (size_t i = 0; i < WeaponLists.size(); ++i)
    if (TankWeaponLauncher* l = WeaponLists[i].get()) l->OnActive = static_cast<int>(i) == CurrentWeapon;
}

void WeaponController1::HideWeapon(GameObject& weapon, bool show) {
  for (Renderer* r : weapon.getComponentsInChildren<Renderer>(true)) r->setEnabled(show);
}

}  // namespace OstrevaneWeaponSystemTank
