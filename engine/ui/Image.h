#pragma once
// Images: a sprite by name with a fill amount (radial and bar fills), and a
// raw image showing a texture by name.

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image final : public Graphic {
 public:
  std::string sprite;

  /// Part of the image shown, 0..1.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = math::clamp01(f); }

 private:
  float fillAmount_ = 1.0f;
};

class RawImage final : public Graphic {
 public:
  std::string texture;
  /// Part of the texture shown: x, y, width, height in texture fractions.
  Vec4 uvRect{0, 0, 1, 1};
};

}  // namespace eng
