/*
 * Gives advert formats and positions their lower-case, hyphenated names and tells full-screen
 * formats from the two banner ones.
 */
#include "engine/kits/Advertising.h"

namespace eng::kits {

std::string_view toString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::MediumRectangle: return "medium-rectangle";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

// Decided by exclusion: a format added to the enum counts as full-screen unless it is named here.
bool isFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::MediumRectangle; }

std::string_view toString(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
  }
  return "?";
}

}  // namespace eng::kits
