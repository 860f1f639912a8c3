#pragma once
// Groups the launchers of one vehicle or rig and keeps exactly the current
// one active.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace OstrevaneWeaponSystemTank {

class TankWeaponLauncher;

class WeaponController1 : public eng::Behaviour {
 public:
  std::vector<std::string> TargetTag{"Enemy"};
  std::vector<eng::Handle<TankWeaponLauncher>> WeaponLists;
  int CurrentWeapon = 0;
  bool ShowCrosshair = true;

  WeaponController1();

  void awake() override;
  void start() override;
  void update() override;

  /// Selects `index` and fires that launcher when it exists.
  void LaunchWeapon(int index);
  void LaunchWeapon();
  void SwitchWeapon();
  TankWeaponLauncher* GetCurrentWeapon() const;
  /// Enables or disables every renderer under `weapon`.
  static void HideWeapon(eng::GameObject& weapon, bool show);
};

}  // namespace OstrevaneWeaponSystemTank
