/*
 * Samples touch and device input into this component's fields once per frame. The update step
 * takes movement first, then look, fire and zoom, the D-pad and the named buttons, and ends with
 * the sprint lock and the stick-sprint flag. That flag, sprintCustom, feeds sprintHold on the
 * following frame. Fire is also passed on to the machine gun loop by method name, repeatedly while
 * held and once on release. HUD objects are reached through hub(), which can return null.
 * MobileController and Sprint are registered by name and work outside the frame update.
 */
#include "game/player/body/InputControl.h"

#include <any>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/Prefs.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/GunAnimator.h"
#include "game/player/body/Ironsights.h"
#include "game/player/weapons/MachineGunFire.h"

namespace {

// A trigger axis past this counts as pressed.
constexpr float kTriggerPressed = 0.1f;
// The move stick pushed forward past this sprints.
constexpr float kStickSprint = 0.8f;

// Does nothing when no MachineGunFire instance is present.
void callLoop(const char* method) {
  if (MachineGunFire* loop = MachineGunFire::instance.get()) loop->call(method);
}

}  // namespace

// Squares the input but keeps its sign, which gives finer control near the centre. At 60 frames a
// second the last two factors cancel out, so 0.5 becomes 0.25 and -0.5 becomes -0.25.
float InputControl::AccelerateInput(float input, float frameTime) {
  return input * std::abs(input) * frameTime * 60.0f;
}

// Rescales the length so that output starts at zero on the rim of the dead zone instead of
// jumping. With a dead zone of 0.05, a stick at (0.525, 0) gives 0.475 / 0.95, so (0.5, 0). The
// early return also keeps a centred stick from being divided by zero, as long as dz is positive;
// dz must stay below 1.
eng::Vec2 InputControl::applyDeadzone(eng::Vec2 stick, float dz) {
  const float length = glm::length(stick);
  if (length < dz) return {0, 0};
  return stick / length * ((length - dz) / (1.0f - dz));
}

void InputControl::awake() {
  method("MobileController", [this](const eng::Arg& a) { MobileController(eng::argString(a)); });
  method("Sprint", [this](const eng::Arg& a) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a non-bool
    // argument falls through to the integer reading, where nonzero means on.
    const bool* on = std::any_cast<bool>(&a);
    Sprint(on ? *on : eng::argInt(a) != 0);
  });
}

void InputControl::start() {
  FPSPlayerComponent = getComponent<FPSPlayer>();
  getInput = true;
}

// The assigned handler wins over the shared Instance. Both can be null, so callers must check.
AccessibleObjectsHandler* InputControl::hub() const {
  if (AccessibleObjectsHandler* h = accessibleObjectsHandler.get()) return h;
  return AccessibleObjectsHandler::Instance.get();
}

// When this is true, update leaves zoomHold alone and the value set by MobileController stays in
// force.
bool InputControl::zoomBlockedInSniperMode() const {
  return LevelSelectionHandlerV2::modeSelected == 3 && !allowZoomButtonIn3rdMode;
}

// Outside the blocked sniper case, the next update with getInput set overwrites zoomHold from the
// trigger and the "Zoom" button.
void InputControl::MobileController(const std::string& buttonName) {
  if (buttonName == "FireEnable" || buttonName == "FireHold") {
    zoomHold = true;
  } else if (buttonName == "FireLift") {
    zoomHold = false;
    zoomPress = false;
  }
}

void InputControl::Sprint(bool status) {
  AccessibleObjectsHandler* h = hub();
  if (!h) return;
  // Release is passed on wherever the stick is, so the button cannot stay enlarged after the stick
  // has moved back.
  if (!status) {
    h->call("SetSprintButtonScale", false);
  } else if (eng::TouchControls::current().axis("Joystick Move Y") > kStickSprint) {
    h->call("SetSprintButtonScale", true);
  }
}

void InputControl::update() {
  if (AdsAdopter::adDisplaying) return;
  const eng::TouchControls& touch = eng::TouchControls::current();
  const eng::DeviceInput& device = eng::DeviceInput::current();
  const FPSPlayer* player = FPSPlayerComponent.get();
  // Without a player, or during a restart, only fireHold is cleared and the sprint state is
  // refreshed from the last stick values. isFiring is kept, so a fire held into the restart still
  // gets its OnButtonUp on a later sampled frame.
  if (!player || player->restarting) {
    fireHold = false;
    resetSprintButton();
    checkJoyStickPositionForSprint();
    return;
  }

  leftHold = touch.button("Left");
  rightHold = touch.button("Right");
  forwardHold = touch.button("Forward");
  backHold = touch.button("Back");
  // Opposite buttons cancel out: both held gives 0, the same as neither.
  moveXButton = leftHold == rightHold ? 0.0f : leftHold ? -1.0f : 1.0f;
  moveYButton = forwardHold == backHold ? 0.0f : forwardHold ? 1.0f : -1.0f;

  const eng::Vec2 stick{touch.axis("Joystick Move X"), touch.axis("Joystick Move Y")};
  if (glm::length(stick) < deadzone) {
    isMoving = false;
    moveInput = {0, 0};
    functionCalled = false;
  } else {
    isMoving = true;
    moveInput = applyDeadzone(stick, deadzone);
    // Limits the world search and the MoveToNormalAim call to once per stretch of movement. The
    // flag is set even if no GunAnimator was found, and is cleared when the stick returns to the
    // dead zone.
    if (!functionCalled) {
      if (GunAnimator* hook = gameObject().world().findObjectOfType<GunAnimator>()) hook->MoveToNormalAim();
      functionCalled = true;
    }
  }

  const float dt = eng::Time::deltaTime();
  // The curve runs before the dead zone, so the zone is measured on squared values. At 60 frames a
  // second a deflection of 0.2 becomes 0.04 and is dropped, while 0.3 becomes 0.09 and yields
  // about 0.042.
  lookInput = applyDeadzone({AccelerateInput(touch.axis("Joystick Look X"), dt),
                             AccelerateInput(touch.axis("Joystick Look Y"), dt)},
                            deadzone);

  // Buttons and stick add up, so the clamp keeps both pushed forward at 1 instead of 2.
  moveX = eng::math::clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
  moveY = eng::math::clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
  lookX = device.axisRaw("Mouse X") + lookInput.x;
  lookY = device.axisRaw("Mouse Y") + lookInput.y;
  tempX = lookX;
  tempY = lookY;

  // The first swipe right or up completes the swipe tutorial, in every mode.
  if (!SniperModeManager::swipeTutorialDone && (lookY > 0.0f || lookX > 0.0f)) {
    if (AccessibleObjectsHandler* h = hub(); h && h->SwipePointer) h->SwipePointer->setActive(false);
    // Set even without a hub, and stored in the preferences as well.
    SniperModeManager::swipeTutorialDone = true;
    eng::Prefs::setInt(PrefKeys::swipeTutorialDone, 1);
  }

  if (getInput) {
    const AccessibleObjectsHandler* h = hub();
    const bool fire = device.axisRaw("Xbox R Trigger") > kTriggerPressed || touch.button("Fire") ||
                      (h && h->isAutoFiring);
    if (fire) {
      isFiring = true;
      fireHold = true;
      const Ironsights* sights = player->IronsightsComponent.get();
      // Sent on every frame while fire is held, not just the first, but held back during a reload.
      if (!(sights && sights->reloading)) callLoop("OnButtonDown");
    } else {
      fireHold = false;
      // isFiring remembers the earlier frames, so OnButtonUp goes out once per release.
      if (isFiring) {
        isFiring = false;
        callLoop("OnButtonUp");
      }
    }
    // In the sniper mode the zoom slider drives zoom instead.
    if (!zoomBlockedInSniperMode())
      zoomHold = device.axisRaw("Xbox L Trigger") > kTriggerPressed || touch.button("Zoom");
  }

  sampleDpad(device.axisRaw("Xbox Dpad X"), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
             xboxDpadRightPress, xbdpLstate, xbdpRstate);
  sampleDpad(device.axisRaw("Xbox Dpad Y"), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress,
             xbdpDstate, xbdpUstate);
  sampleActions();
  mouseWheel = device.axis("Mouse Scroll Wheel");

  resetSprintButton();
  checkJoyStickPositionForSprint();
}

// A press is true only on the first frame of a hold; the state flag remembers that it was
// reported. For x of 0, 1, 1, 0 posPress reads false, true, false, false. Going straight from one
// side to the other counts as a new press, because each side clears the other's state.
void InputControl::sampleDpad(float x, bool& negHold, bool& posHold, bool& negPress, bool& posPress,
                              bool& negState, bool& posState) {
  if (x > 0.0f) {
    posHold = true;
    negHold = false;
    negState = false;
    negPress = false;
    posPress = !posState;
    posState = true;
  } else if (x < 0.0f) {
    negHold = true;
    posHold = false;
    posState = false;
    posPress = false;
    negPress = !negState;
    negState = true;
  } else {
    negHold = posHold = negPress = posPress = negState = posState = false;
  }
}

void InputControl::sampleActions() {
  const eng::TouchControls& t = eng::TouchControls::current();
  jumpHold = t.button("Jump");
  jumpPress = t.buttonDown("Jump");
  crouchHold = t.button("Crouch");
  proneHold = t.button("Prone");
  // sprintCustom was worked out at the end of the previous frame, so stick sprint arrives one
  // frame late.
  sprintHold = t.button("Sprint") || sprintCustom;
  leanLeftHold = t.button("Lean Left");
  leanRightHold = t.button("Lean Right");
  useHold = t.button("Use");
  toggleCameraHold = t.button("Toggle Camera");
  toggleCameraDown = t.buttonDown("Toggle Camera");
  grenadeHold = t.button("Throw Grenade");
  zoomPress = t.buttonDown("Zoom");
  if (getInput) {
    firePress = t.buttonDown("Fire");
    reloadPress = t.buttonDown("Reload");
    fireModePress = t.buttonDown("Fire Mode");
  }
  meleePress = t.buttonDown("Melee Attack");
  flashlightPress = t.buttonDown("Toggle Flashlight");
  holsterPress = t.buttonDown("Holster Weapon");
  dropPress = t.buttonDown("Drop Weapon");
  bulletTimePress = t.buttonDown("Bullet Time");
  deadzonePress = t.buttonDown("Toggle Deadzone Aiming");
  helpPress = t.buttonDown("Help");
  menuPress = t.buttonDown("Main Menu");
  pausePress = t.buttonDown("Pause");
  selectNextPress = t.buttonDown("Select Next Weapon");
  selectPrevPress = t.buttonDown("Select Previous Weapon");
  selectGrenPress = t.buttonDown("Select Next Grenade");
  // The order must match the number in the "Select Weapon" button name, since the loop index
  // serves as both.
  bool* const weaponPresses[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                                 &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                                 &selectWeap8Press, &selectWeap9Press};
  for (int i = 0; i < 10; ++i) *weaponPresses[i] = t.buttonDown("Select Weapon " + std::to_string(i));
}

void InputControl::resetSprintButton() {
  eng::TouchControls& touch = eng::TouchControls::current();
  // Comparing with activeSelf first avoids switching the object when nothing changed.
  if (AccessibleObjectsHandler* h = hub(); h && h->sprintLockImage && h->sprintLockImage->activeSelf() != sprintHold)
    h->sprintLockImage->setActive(sprintHold);
  // Pulling the stick back lets go of a latched sprint button.
  if (touch.axis("Joystick Move Y") < 0.0f && sprintHold) touch.resetButton("Sprint");
}

// Uses the stick after the dead zone, so with the default of 0.05 a straight push needs a raw
// value above 0.81 (0.05 + 0.8 × 0.95).
void InputControl::checkJoyStickPositionForSprint() {
  sprintCustom = moveInput.y > kStickSprint && !AccessibleObjectsHandler::isZoomed;
}
