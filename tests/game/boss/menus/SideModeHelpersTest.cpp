// The stand-alone side mode's small helpers.

#include "game/boss/menus/SideModeHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceInput.h"
#include "engine/ui/Text.h"
#include "tests/support/SimHarness.h"

namespace {

// Exercises two independent components, one by calling its label update directly and the other by
// simulated key presses, and checks the label's text and the global time scale.
TEST(SideModeHelpers, the_percentage_label_rounds_halves_to_the_even_neighbour) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Percent");
  eng::Text& text = o.addComponent<eng::Text>();
  slidermove& label = o.addComponent<slidermove>();
  h.frames(1);
  // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes down to 12 and 37.5
  // goes up to 38. Rounding halves upwards would give 13 for the first.
  label.textUpdate(0.125f);
  EXPECT_EQ(text.text, "12%");
  label.textUpdate(0.375f);
  EXPECT_EQ(text.text, "38%");
}

TEST(SideModeHelpers, the_space_key_toggles_one_and_three_and_sets_one_from_any_other_scale) {
  eng::test::SimHarness h;
  h.world().create("Speed").addComponent<timeManager>();
  h.frames(1);
  eng::DeviceInput& keys = h.world().system<eng::DeviceInput>();
  const auto tap = [&] {
    keys.tapKey("space");
    h.frames(2);
  };
  tap();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 3.0f);
  tap();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  // A stopped clock is neither 1 nor 3, so the key must set 1. This also leaves the normal scale
  // behind for later tests.
  eng::Time::setTimeScale(0.0f);
  tap();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
