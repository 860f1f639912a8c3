#pragma once
// The guide rig: a navigation agent that carries the guide camera from the
// trigger that started it to a target point, turns the camera to the
// target, rides back and, near its origin, lets the camera glide into the
// player's own camera, after which the player's controls come back and the
// rig switches itself off.
//
// The rig also turns back when its agent has arrived or its path failed
// (an unreachable target would otherwise leave the player frozen), and it
// arms the return glide as soon as it is back near its origin.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class NavMeshAgent;
class Transform;
}  // namespace eng

class NavMeshCamera : public eng::Behaviour {
 public:
  eng::Handle<eng::NavMeshAgent> agent;
  /// The point to ride to (set by the trigger) and the point to ride back to.
  eng::Handle<eng::Transform> navMeshTarget;
  eng::Handle<eng::Transform> origin;
  /// The guide camera; a child of the agent's object while idle.
  eng::Handle<eng::Camera> navmeshCameraGameObject;
  /// The rig has reached the target and rides back.
  bool goingBack = false;
  /// The return glide is armed.
  bool startCameraLerp = false;

  /// Within this of the target the rig turns back; beyond this on the way
  /// back the glide is armed; within this of the origin the camera glides.
  static constexpr float kTargetReached = 2.0f;
  static constexpr float kArmGlideBeyond = 10.0f;
  static constexpr float kGlideWithin = 5.0f;
  static constexpr float kHandBackWithin = 0.2f;
  /// Part of the remaining way the glide covers each frame.
  static constexpr float kGlideStep = 0.015f;

  void onEnable() override;
  void update() override;

 private:
  void turnBack();
  /// The player's camera pivot: the parent of the hub's main camera.
  eng::Transform* pivot() const;
  void handBack();
};
