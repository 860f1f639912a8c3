#pragma once
// The follow camera of the player's car: after each frame it glides toward
// the car and turns toward the way the car travels (its nose when slow).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

class CarCamera : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> rootNode, car;
  eng::Handle<eng::Rigidbody> carPhysics;
  eng::Handle<eng::GameObject> PlayerCar;
  float posX = 0.0f, posY = 0.0f, posZ = 0.0f, rotX = 0.0f;
  float rotationThreshold = 1.0f;
  float cameraStickiness = 10.0f;
  float cameraRotationSpeed = 5.0f;

  void start() override;
  void lateUpdate() override;
};
