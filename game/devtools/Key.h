#pragma once
// The developer's test panel: one operation per game function a tester may
// want to trigger by hand (win, lose, revive, rewards, ammunition, weapon
// effects, slow motion, UI opacity, the bad-device list). Each looks its
// target up in the running scene and calls what that target already offers;
// a missing target makes it do nothing. Built only into developer builds.

#include "engine/core/DeveloperBuild.h"

#if QM_DEVELOPER_BUILD

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class deviceinfo;
namespace Marlowen {
class HealthScript;
}

class Key : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsInFocusCurrently;
  eng::Handle<deviceinfo> di;
  std::string deviceModeToSearch;
  /// 1-based index into objectsInFocusCurrently; 0 is the last entry.
  int pingIndexForMultiplePings = 0;
  std::vector<eng::Handle<eng::RectTransform>> children;

  Key();

  // --- the game's functions, by hand ------------------------------------------
  void zoomToggle();
  void painFade();
  void disableControlOnLastBullet();
  void grenadeAmmoSetting();
  void giveAllWeaponAndAmmo();
  void setAmmoInGameStart();
  void swapGunGamePlay();
  void autoSelectNextGun();
  void rateUs();
  void playerTracers();
  void muzzleEffectPlayer();
  void autoShoot();
  void healthKit();
  void complete();
  void failed();
  void lessCashWatchVideo();
  void testing();
  void respawn();
  void gamePlayReward();
  void snapToScroll();
  void pickup();
  void doubleReward();
  void healthBarScreenSpace();
  void qualityLevel();
  void setEnvObjectsForLevel();
  void toggleSprintButton();
  void activateSlowmoBackstab();
  void playbuttonClick();
  void pingUIHandlerV2Object();

  // --- tools on the panel's own fields --------------------------------------------
  void searchDeviceModel();
  void RemoveDuplicatesFromList();
  static Marlowen::HealthScript* GetHealthScriptInParents(eng::Transform* transform);
  void increaseOpactity();
  void decreaseOpactity();
  void CheckForChanges();

 private:
  eng::GameObject* focusTarget() const;
  void changeOpacity(bool up);
};

/// Shows and hides the developer panel on the F1 key.
class KeyPanelToggle : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> panel;
  void update() override;
};

#endif
