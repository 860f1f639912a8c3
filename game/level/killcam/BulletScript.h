#pragma once
// The animated kill camera's bullet (not the soldiers' Marlowen::BulletScript):
// it flies from an animated gun to the object tagged "actionCamTarget" while
// the camera shakes. Animation events drive it; no game code starts it.
//
// Named methods: "StartBulletTravel" and "UnparentCam".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng

class BulletScript : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  /// Units per second; animation events add to it.
  float speed = 0.5f;
  /// Scene data the flows do not read.
  eng::Vec3 speedRot = eng::kRight * 50.0f;
  /// Bullet models; a sniper's hides its second and third.
  std::vector<eng::Handle<eng::GameObject>> bullets;
  bool startTravel = false;
  eng::Handle<eng::Transform> gunsParent;
  eng::Handle<eng::Transform> muzzleFlash;
  eng::Handle<eng::GameObject> bulletParent;
  eng::Handle<eng::GameObject> bulletObject;
  eng::Handle<eng::GameObject> bulletTracerLines;
  eng::Handle<eng::GameObject> genericBullet;
  eng::Handle<eng::GameObject> shotGunBullet;
  /// The shaking camera, let go of its parent by an animation event.
  eng::Handle<eng::GameObject> shakeCam;

  BulletScript();

  void start() override;
  void update() override;
  /// The tagged target reached: the shake stops and the soldier it belongs
  /// to dies.
  void onTriggerEnter(eng::Collider& other) override;

  /// The start (real-time wait): the model for the selected gun type, then
  /// the guns let go of.
  eng::Routine startSequence();
  void StartBulletTravel();
  void UnparentCam();
};
