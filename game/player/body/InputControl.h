#pragma once
// Once per frame, turns the touch controls' named buttons and axes into the
// plain fields the player, movement, look and weapons read, and publishes
// the static fire and movement flags other subsystems poll. A reader that
// runs earlier in a frame sees the previous frame's values.
//
// While an advert is on screen nothing is sampled: every field keeps its
// last value.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class AccessibleObjectsHandler;
class FPSPlayer;

class InputControl : public eng::Behaviour {
 public:
  /// Fire held (auto-fire too); bullet time, hit resolution and the sniper
  /// view shake read it.
  static inline bool isFiring = false;
  /// The move stick is outside the dead zone; the audio manager reads it.
  static inline bool isMoving = false;
  /// This frame's look values.
  static inline float tempX = 0.0f;
  static inline float tempY = 0.0f;

  eng::Handle<AccessibleObjectsHandler> accessibleObjectsHandler;
  eng::Handle<FPSPlayer> FPSPlayerComponent;
  /// Gates fire, zoom, and the "Fire", "Reload" and "Fire Mode" presses.
  bool getInput = true;
  /// Radial dead zone of both sticks.
  float deadzone = 0.05f;
  /// The move stick pushed forward past 0.8 sprints (worked out at the end
  /// of every frame, used from the next).
  bool sprintCustom = true;
  /// In the sniper mode the "Zoom" button drives zoom only with this set.
  bool allowZoomButtonIn3rdMode = false;

  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  float moveXButton = 0.0f, moveYButton = 0.0f;
  eng::Vec2 moveInput{0, 0};
  eng::Vec2 lookInput{0, 0};
  float moveX = 0.0f, moveY = 0.0f;
  float lookX = 0.0f, lookY = 0.0f;
  bool fireHold = false;
  bool zoomHold = false;
  float mouseWheel = 0.0f;

  bool jumpHold = false, jumpPress = false;
  bool crouchHold = false;
  bool proneHold = false;
  bool sprintHold = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool useHold = false;
  bool toggleCameraHold = false, toggleCameraDown = false;
  bool grenadeHold = false;
  bool zoomPress = false;
  bool firePress = false;
  bool reloadPress = false;
  bool fireModePress = false;
  bool meleePress = false;
  bool flashlightPress = false;
  bool holsterPress = false;
  bool dropPress = false;
  bool bulletTimePress = false;
  bool deadzonePress = false;
  bool helpPress = false;
  bool menuPress = false;
  bool pausePress = false;
  bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
  bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
  bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;
  bool selectWeap0Press = false;

  bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
  bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
  /// The gun-view hook was told about the current movement.
  bool functionCalled = false;

  /// HUD buttons: "FireEnable" and "FireHold" hold zoom, "FireLift" lets go.
  void MobileController(const std::string& buttonName);
  /// The sprint button: down scales it up only while the stick is pushed
  /// forward past 0.8.
  void Sprint(bool status);
  /// The look-stick curve: input × |input| × frame time × 60.
  static float AccelerateInput(float input, float frameTime);
  /// A stick after the radial dead zone: zero inside, rescaled outside.
  static eng::Vec2 applyDeadzone(eng::Vec2 stick, float deadzone);

  void awake() override;
  void start() override;
  void update() override;
  /// Shows the sprint lock while sprint is held, and lets go of a latched
  /// sprint button once the stick is pulled back.
  void resetSprintButton();

 private:
  AccessibleObjectsHandler* hub() const;
  bool zoomBlockedInSniperMode() const;
  void sampleDpad(float x, bool& negHold, bool& posHold, bool& negPress, bool& posPress, bool& negState,
                  bool& posState);
  void sampleActions();
  void checkJoyStickPositionForSprint();
};
