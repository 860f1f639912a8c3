#pragma once
// How big a canvas's units are on the screen. With a constant pixel size a
// canvas unit is `scaleFactor` pixels; scaling with the screen size makes the
// reference resolution fill the screen, matched on the width, the height or
// a blend of both (`matchWidthOrHeight` 0 = width, 1 = height, averaged in
// log space), or expanded or shrunk to fit. It sits on a root canvas.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// Pixels per canvas unit with a constant pixel size.
  float scaleFactor = 1.0f;
  /// Canvas units that fill the screen when scaling with its size.
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  /// Pixels per canvas unit on a screen of that size (pixels). Bad numbers
  /// (a non-positive scale or reference size) are logged and give 1.
  float scaleFor(Vec2 screenSize) const;
};

}  // namespace eng
