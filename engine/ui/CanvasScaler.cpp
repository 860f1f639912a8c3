/*
 * Works out the pixels per canvas unit, either as a fixed factor or from the ratios of the screen
 * size to the reference size. Unusable input is logged and gives 1, so the ratios and their
 * logarithms below see only positive, finite sizes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
bool positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

float CanvasScaler::scaleFor(Vec2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    if (positive(scaleFactor)) return scaleFactor;
    Log::warning(fmt::format("Canvas scaler on '{}': scale factor {} is not positive; using 1", gameObject().name,
                             scaleFactor));
    return 1.0f;
  }
  if (!positive(referenceResolution.x) || !positive(referenceResolution.y) || !positive(screenSize.x) ||
      !positive(screenSize.y)) {
    Log::warning(fmt::format("Canvas scaler on '{}': reference resolution {}x{} is not positive; using 1",
                             gameObject().name, referenceResolution.x, referenceResolution.y));
    return 1.0f;
  }
  const float wide = screenSize.x / referenceResolution.x;
  const float high = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    // The smaller ratio keeps the whole reference area on screen; the larger one, below, fills the
    // screen and may cut some off.
    case ScreenMatchMode::Expand: return std::min(wide, high);
    case ScreenMatchMode::Shrink: return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  const float match = math::clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f);
  // Ratios 2 and 1 with match 0.5 give 2^0.5, about 1.41, not 1.5.
  return std::exp2(std::lerp(std::log2(wide), std::log2(high), match));
}

}  // namespace eng
