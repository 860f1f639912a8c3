// The canvas scale factor on screens of other sizes, and bad numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

// On 2400 x 1080 the width ratio is 2400 / 1920 = 1.25 and the height ratio is 1. Blend 0 takes
// the width, 1 the height, and 0.5 their geometric mean, about 1.118, which the tolerance tells
// apart from the plain average of 1.125. Expand takes the smaller ratio and Shrink the larger.
TEST(CanvasScaler, scale_follows_the_screen_as_the_mode_says) {
  struct Case {
    Mode mode;
    Match match;
    float blend;
    Vec2 screen;
    float expected;
  };
  // Reference 1920 x 1080; scale factor 1.5 for a constant pixel size.
  const std::vector<Case> cases = {
      {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, {960, 540}, 1.5f},
      {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {960, 540}, 0.5f},
      {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, {2400, 1080}, 1.25f},  // wider phone, width
      {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, {2400, 1080}, 1.0f},   // ... height
      {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {2400, 1080}, std::sqrt(1.25f)},
      {Mode::ScaleWithScreenSize, Match::Expand, 0, {2400, 1080}, 1.0f},
      {Mode::ScaleWithScreenSize, Match::Shrink, 0, {2400, 1080}, 1.25f},
  };
  // One scaler serves the whole table, so the loop sets all three fields that vary; the reference
  // and the constant factor stay fixed.
  test::SimHarness h;
  CanvasScaler& s = h.world().create("HUD").addComponent<CanvasScaler>();
  s.referenceResolution = {1920, 1080};
  s.scaleFactor = 1.5f;
  for (const Case& c : cases) {
    s.uiScaleMode = c.mode;
    s.screenMatchMode = c.match;
    s.matchWidthOrHeight = c.blend;
    EXPECT_NEAR(s.scaleFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " blend " << c.blend;
  }
}

TEST(CanvasScaler, bad_numbers_are_logged_and_give_one) {
  test::SimHarness h;
  CanvasScaler& s = h.world().create("HUD").addComponent<CanvasScaler>();
  // Zero is refused as well as negative numbers, since the rule is that the factor must be
  // positive.
  s.scaleFactor = 0;
  EXPECT_EQ(s.scaleFor({960, 540}), 1.0f);
  EXPECT_TRUE(Log::contains("Canvas scaler on 'HUD': scale factor 0 is not positive; using 1"));
  s.uiScaleMode = Mode::ScaleWithScreenSize;
  // One bad side is enough: the height is valid here, yet the result is 1 and not a blend of the
  // ratios.
  s.referenceResolution = {0, 1080};
  EXPECT_EQ(s.scaleFor({960, 540}), 1.0f);
  EXPECT_TRUE(Log::contains("Canvas scaler on 'HUD': reference resolution 0x1080 is not positive; using 1"));
}

}  // namespace
}  // namespace eng
