#pragma once
// The classic kill camera: the rig on the gameplay template's kill-camera
// system object. The hub shows the object when the last soldier of a level
// is handed over; from then a bullet (ActionCamBullet) flies from the
// player's gun to the weapon's last hit point, the camera first follows it,
// turns, then closes in from behind, and when the bullet is within 0.2 of
// its target it hits: the soldier dies and the kill is reported.
//
// The phases wait in game time: 0.5 s, then the bullet slows toward 5 and the
// camera creeps after it; 0.3 s, the gun model goes; 1.2 s, the rig may turn
// toward its rotation reference; 1.5 s, the camera moves in behind the
// bullet. Nothing moves while an advert is on screen.
//
// Named methods: "startActionCam" (runs the phases again) and
// "disableActionCamSystem" (does nothing); the routine "actionCamCoroutine".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

class ActionCamBullet;

class ActionCamController : public eng::Behaviour {
 public:
  /// The kill camera runs (from the system's activation until it is switched
  /// off): soldiers keep their cover, and the player's gun sway and iron
  /// sights pause.
  static inline bool actionCamStarted = false;

  /// Turn the rig toward actionCameraRotationRef in the third phase.
  bool addRotation = false;
  /// Scene data the flows do not read.
  eng::Handle<eng::ParticleSystem> mazalFlash;
  eng::Handle<eng::Transform> fpsPlayer;
  eng::Handle<eng::Transform> target;
  /// The camera rig: its first child is the camera, whose first child holds
  /// the gun model.
  eng::Handle<eng::Transform> actionCamera;
  /// The rotation the rig turns to.
  eng::Handle<eng::Transform> actionCameraRotationRef;
  /// One gun model and one bullet model per gun index.
  std::vector<eng::Handle<eng::GameObject>> guns;
  std::vector<eng::Handle<eng::GameObject>> bullets;
  /// The flying bullet.
  eng::Handle<ActionCamBullet> acb;
  // Phase flags.
  bool startSpeedLerp = false;
  bool startRotationLerp = false;
  bool startDistanceLerp = false;
  bool lastLerpEnemyFocus = false;
  /// Marker moved onto the last hit point.
  eng::Handle<eng::Transform> lastBulletTargetRefCube;
  /// The gun model shown.
  eng::Handle<eng::GameObject> currentActionGun;
  /// Bullet trail effects (hidden for the gun "Armsel").
  eng::Handle<eng::GameObject> circles;
  eng::Handle<eng::GameObject> crown;
  eng::Handle<eng::GameObject> trailWaves;

  /// The speed the bullet slows to once the camera follows it.
  static constexpr float kSlowSpeed = 5.0f;
  /// The bullet's reach at which the camera stops following and watches.
  static constexpr float kFocusDistance = 2.0f;
  /// The bullet's reach at which it hits.
  static constexpr float kHitDistance = 0.2f;

  ActionCamController();

  /// The system object became active: the kill camera starts.
  void onEnable() override;
  void update() override;
  /// The system object was hidden: the kill camera is over.
  void onDisable() override;

  /// The phase sequence (game time).
  eng::Routine actionCamCoroutine();
  /// Runs the phase sequence again.
  void startActionCam();
  void disableActionCamSystem() {}

 private:
  /// The camera: the rig's first child; null without one.
  eng::Transform* cam() const;
  bool focused_ = false;
  bool hit_ = false;
  bool noModel_ = false;
};
