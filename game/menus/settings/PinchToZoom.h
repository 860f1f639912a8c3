#pragma once
// Two-finger scaling of a world object: a finger that lands on a collider
// tagged "Selectable" selects its object; two fingers then scale it by how
// far apart they have moved since they landed, each axis within
// [minScale, maxScale].

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {
class RectTransform;
}

class PinchToZoom : public eng::Behaviour {
 public:
  float minScale = 0.5f;
  float maxScale = 2.0f;
  /// No role.
  eng::Handle<eng::RectTransform> targetRectTransform;
  float initialDistance = 0;
  eng::Vec3 initialScale{1};
  eng::Handle<eng::Transform> selectedObject;

  void update() override { pinchDetect(); }
  void pinchDetect();
};
