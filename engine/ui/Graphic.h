#pragma once
// Something a canvas draws: a colour (RGBA, each 0..1) and whether taps on
// it count. Texts and images are graphics; a disabled graphic is not drawn.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic : public Behaviour {
 public:
  Vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  /// Enabled, active and under enabled canvases.
  bool shown() const;
};

}  // namespace eng
