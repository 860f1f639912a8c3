#pragma once
// Scene references of the animated kill camera; no behaviour of their own.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class ActionCameraHandler : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> targetCube;
};

class ActionCamSequenceHandler : public eng::Behaviour {
 public:
  eng::Handle<eng::Animator> pointLight;
  eng::Handle<eng::Animator> upperPart;
  eng::Handle<eng::Animator> first_Bullet;
};
