#pragma once
// On the guide camera: turns the camera to the guide's target each frame;
// with yLerp only the heading turns, the pitch and roll it had when it came
// on stay.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class NavMeshCamera;

class lookat : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  eng::Handle<NavMeshCamera> nmc;
  bool yLerp = false;
  /// The camera's own pitch and roll, stored when it comes on.
  float x = 0.0f;
  float z = 0.0f;

  void onEnable() override;
  void update() override;
};
