// The level hub's zoom: iron sights for most guns, the scope pose of the
// weapon camera for sniper guns, and the sniper mode's zoom slider.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchButton.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/PerspectiveSwitcher.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/player/weapons/WeaponCustomScript.h"

namespace {

constexpr int kSniper = 3;
/// The scope pose follows the zoom-in by this much game time.
constexpr float kScopePoseDelay = 0.2f;
/// The unzoomed weapon pivot's tilt (degrees).
const eng::Vec3 kUnzoomedPivot{0, -11, 1};
constexpr float kSniperSwayUnzoomed = 15.0f;
/// The size the weapon camera is handed when it goes back to perspective.
constexpr float kPerspectiveBlend = 0.37f;

// Tests the selected mode, not the gun held: a sniper gun gets its scope pose in the other modes
// too.
bool sniperMode() { return LevelSelectionHandlerV2::modeSelected == kSniper; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// The scope's black mask fades out (unzoomed) or in (scope view).
void scopeMask(const WeaponBehavior& weapon, bool scopeView) {
  eng::Animator* mask = weapon.blackMaskForScopeAnimator.get();
  if (!mask) return;
  mask->setBool("FadeOut", !scopeView);
  mask->setBool("FadeIn", scopeView);
  if (eng::SpriteRenderer* sprite = mask->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(scopeView);
}

}  // namespace

WeaponBehavior* AccessibleObjectsHandler::currentWeapon() const {
  const PlayerWeapons* weapons = playerData.playerWeaponScript.get();
  return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

namespace {

// Looks up the camera poses by the current gun's index, so the table must keep the order of the
// guns. With 10 entries, gun 9 gets the last one, while 10 or -1 gives nullptr and the callers
// leave the camera where it is.
const weaponCameraSetting* cameraSettingOf(const AccessibleObjectsHandler& hub) {
  const WeaponCustomScript* custom = hub.weaponCustomScript.get();
  const PlayerWeapons* weapons = hub.playerData.playerWeaponScript.get();
  if (!custom || !weapons) return nullptr;
  const int gun = weapons->currentWeapon;
  if (gun < 0 || gun >= static_cast<int>(custom->weaponCameraSettings.size())) return nullptr;
  return &custom->weaponCameraSettings[static_cast<size_t>(gun)];
}

}  // namespace

// Zoom-in hides the crosshair and levels the tilts at once, but leaves a sniper gun's model swap
// to the delayed pose. Zoom-out goes through zoomOutCameraPerspectiveSetting for every gun type,
// since that also hides the iron sight shown here.
void AccessibleObjectsHandler::ZoomToggle(bool state) {
  WeaponBehavior* weapon = currentWeapon();
  eng::Camera* weaponCam = playerData.weaponCamera.get();
  if (state) {
    if (eng::TouchButton* sprint = sprintButton.get()) sprint->reset();
    isZoomed = true;
    if (sniperMode() && weapon) weapon->swayAmountUnzoomed = 0.0f;
    if (eng::CanvasGroup* cross = crossHairCG.get()) cross->setAlpha(0.0f);
    if (eng::Transform* pivot = weaponPivot.get()) pivot->setLocalEulerAngles({0, 0, 0});
    if (weaponCam) weaponCam->transform().setLocalEulerAngles({0, 0, 0});
    // The delayed call is known only by its name, which must match the one given to cancelInvoke
    // below. Other guns need no camera pose and show the sight right away.
    if (selectedGunType == GunTypes::Sniper)
      invoke("zoomScopeCameraSetting", kScopePoseDelay);
    else if (weapon)
      show(weapon->ironSite, true);
    show(scopeCamera, true);
    return;
  }
  // A zoom-out before the scope pose arrives cancels it: no scope pose left behind.
  cancelInvoke("zoomScopeCameraSetting");
  isZoomed = false;
  // Before the game has started the crosshair keeps the alpha it has, so an early zoom-out does
  // not bring it up.
  if (isgamestarted)
    if (eng::CanvasGroup* cross = crossHairCG.get()) cross->setAlpha(1.0f);
  if (eng::Transform* pivot = weaponPivot.get()) pivot->setLocalEulerAngles(kUnzoomedPivot);
  zoomOutCameraPerspectiveSetting();
  show(scopeCamera, false);
  // The sway goes back to a fixed number; the value a weapon had before the zoom is not
  // remembered.
  if (sniperMode() && weapon) weapon->swayAmountUnzoomed = kSniperSwayUnzoomed;
}

// Pose, models and lens are handled apart: a gun with no camera entry still gets its model, its
// scope and the perspective lens back.
void AccessibleObjectsHandler::zoomOutCameraPerspectiveSetting() {
  eng::Camera* weaponCam = playerData.weaponCamera.get();
  if (const weaponCameraSetting* pose = cameraSettingOf(*this); pose && weaponCam) {
    weaponCam->transform().setLocalEulerAngles(pose->cameraZoomOutEulerAngles);
    weaponCam->transform().setLocalPosition(pose->cameraZoomOutPosition);
  }
  if (const WeaponBehavior* weapon = currentWeapon()) {
    show(weapon->scope, true);
    show(weapon->gunModel, true);
    show(weapon->ironSite, false);
    scopeMask(*weapon, false);
  }
  if (weaponCam)
    if (PerspectiveSwitcher* lens = weaponCam->getComponent<PerspectiveSwitcher>())
      lens->perspectiveOn(true, kPerspectiveBlend);
}

// Looks up weapon and pose afresh when the delay ends, so it applies to the gun held at that
// moment, not at the zoom press.
void AccessibleObjectsHandler::zoomScopeCameraSetting() {
  eng::Camera* weaponCam = playerData.weaponCamera.get();
  const weaponCameraSetting* pose = cameraSettingOf(*this);
  if (pose && weaponCam) {
    weaponCam->transform().setLocalEulerAngles(pose->cameraZoomInEulerAngles);
    weaponCam->transform().setLocalPosition(pose->cameraZoomInPosition);
  }
  if (const WeaponBehavior* weapon = currentWeapon()) {
    show(weapon->scope, false);
    show(weapon->gunModel, false);
    show(weapon->ironSite, true);
    scopeMask(*weapon, true);
  }
  // The orthographic size comes out of the gun's entry, so without one the lens stays as it is.
  if (weaponCam && pose)
    if (PerspectiveSwitcher* lens = weaponCam->getComponent<PerspectiveSwitcher>())
      lens->perspectiveOn(false, pose->orthoCamSize);
}

void AccessibleObjectsHandler::zoomDeltaSlider(float val) {
  // The first slider move ends this tutorial: the static flag serves the current run, the pref
  // keeps the result.
  if (!SniperModeManager::zoomSliderTutorialDone) {
    show(sliderTutorialPointer, false);
    SniperModeManager::zoomSliderTutorialDone = true;
    eng::Prefs::setInt(PrefKeys::sniperZoomSliderTutorialDone, 1);
  }
  // The pointers are shown again on each slider change until the flag is set, which this method
  // does not do.
  if (!SniperModeManager::fireButtonTutorialDone) {
    show(fireButtonLeftPointer, true);
    show(fireButtonRightPointer, true);
  }
  // The slider's range may reach past the table: the last entry stands for it.
  if (WeaponBehavior* weapon = currentWeapon(); weapon && !zoomFovList.empty()) {
    const int last = static_cast<int>(zoomFovList.size()) - 1;
    // The fraction is dropped before clamping: with 4 entries, 2.9 picks entry 2, 7 picks entry 3
    // and a negative value picks entry 0.
    const int index = std::clamp(static_cast<int>(std::trunc(val)), 0, last);
    weapon->zoomFOV = zoomFovList[static_cast<size_t>(index)];
  }
  // Any value above 0 counts as zoomed, so 0.4 turns the zoom on while the table still gives entry
  // 0.
  const bool zoomed = val > 0.0f;
  if (const FPSPlayer* p = playerData.fpsPlayerScript.get())
    if (InputControl* input = p->InputComponent.get()) input->zoomHold = zoomed;
  show(sniperFireButton, zoomed);
  show(sniperFireButtonLeft, zoomed);
  // This is 1.5 / val: 1.5 gives 1 and 3 gives 0.5, so it falls as the slider rises. A value of 0
  // takes the other branch and never divides.
  UIHandlerV2::sensitivityScopeMultiplier = zoomed ? 1.0f / (val / 1.5f) : 1.0f;
  if (SmoothMouseLook* look = smoothCamComponent.get()) {
    const float speed = zoomed ? 2.5f : 5.0f;
    look->sensitivity = speed;
    look->sensitivityAmt = speed;
  }
}
