#pragma once
// Inside the physics module: the Bullet raycast vehicle that the wheel
// colliders of one chassis (a Rigidbody) make together. The PhysicsWorld
// builds a rig when the chassis's set of wheels changes; each step it hands
// the wheels' torques and steering to Bullet and reads their state back.

#include <memory>
#include <vector>

class btRaycastVehicle;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

class VehicleRig {
 public:
  /// Reads only the wheels' fields, never the hierarchy: a rig may be built
  /// while objects are being torn down.
  VehicleRig(PhysicsWorld& physics, Rigidbody& chassis, std::vector<WheelCollider*> wheels);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  void preStep(float dt);
  void postStep(float dt);

 private:
  class Raycaster;

  PhysicsWorld& physics_;
  Rigidbody& chassis_;
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace eng
