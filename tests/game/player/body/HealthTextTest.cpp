// The HUD health text.

#include "game/player/body/HealthText.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/SimHarness.h"

namespace {

// Neighbouring rows hold different values on purpose: a value equal to the last one shown isn't
// written again, so a repeat would leave the old text standing. Whole numbers appear without
// decimals, and with negatives off -13 becomes 0.
TEST(HealthText, shows_the_value_and_zero_for_negatives_only_when_told_to) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Health");
  eng::Text& text = o.addComponent<eng::Text>();
  HealthText& health = o.addComponent<HealthText>();
  const struct {
    float value;
    bool showNegative;
    const char* shown;
  } cases[] = {{100, true, "Health : 100"}, {37.5f, true, "Health : 37.5"}, {-12, true, "Health : -12"},
               {-13, false, "Health : 0"},   {0, false, "Health : 0"},     {5, false, "Health : 5"}};
  for (const auto& c : cases) {
    health.showNegativeHP = c.showNegative;
    health.healthGui = c.value;
    h.frames(1);
    EXPECT_EQ(text.text, c.shown) << c.value;
  }
  // Unchanged values are not written again.
  text.text = "kept";
  // healthGui is still 5 from the last row, so this frame has nothing new to show and must leave
  // the foreign text alone.
  h.frames(1);
  EXPECT_EQ(text.text, "kept");
}

TEST(HealthText, the_bound_health_bar_fills_by_2000) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Health");
  HealthText& health = o.addComponent<HealthText>();
  health.healthBar = &h.world().create("Bar").addComponent<eng::Image>();
  health.healthGui = 500;
  // Called directly, without running a frame or adding a Text, so the fill comes from this call
  // alone: 500 / 2000 = 0.25.
  health.UpdateHealthBar();
  EXPECT_FLOAT_EQ(health.healthBar->fillAmount(), 0.25f);
  EXPECT_TRUE(eng::Log::contains("updatehealthbar invoked"));
}

}  // namespace
