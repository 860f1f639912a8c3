#pragma once
// Keeps the sniper level list inside its bounds: after every other per-frame
// step, while the sniper mode is selected, the rectangle's local x is
// clamped into [minX, maxX].

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
}

class ScrollViewClam : public eng::Behaviour {
 public:
  float minX = 0.0f;
  float maxX = 0.0f;
  /// Its own rectangle; found on its object when the scene leaves it empty.
  eng::Handle<eng::RectTransform> rt;
  /// The last clamped x.
  float localX = 0.0f;

  void lateUpdate() override;
};
