// The percentage label: its number format, its update pacing, and the input
// form's upper case.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingText.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(LoadingText, label_format) {
  struct Case {
    float value;
    bool forLoading;
    const char* shown;
  };
  // Small values keep one rounded decimal, with a zero decimal dropped: 0.0099 is 0.99 percent,
  // which rounds to 1.0 and shows as 1%. Larger ones are cut, not rounded, so 0.257 gives 25% and
  // 0.999 gives 99%. The flag only adds the percent sign.
  const Case cases[] = {
      {0.005f, true, "0.5%"}, {0.5f, true, "50%"},  {0.0f, true, "0%"},      {0.0004f, true, "0%"},
      {0.001f, false, "0.1"}, {0.009f, true, "0.9%"}, {0.0099f, true, "1%"}, {0.999f, true, "99%"},
      {1.0f, false, "100"},   {0.257f, true, "25%"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadingText::label(c.value, c.forLoading), c.shown) << c.value;
}

TEST(LoadingText, updates_below_99_percent_are_paced_by_the_cool_down) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Label");
  eng::Text& text = o.addComponent<eng::Text>();
  LoadingText& label = o.addComponent<LoadingText>();
  label.text = &text;
  label.coolDownTime = 0.5f;
  h.frames(1);

  label.call("getSliderValue", 0.3f);
  EXPECT_EQ(text.text, "") << "too soon after it became active";
  // 0.6 s outlasts the 0.5 s cool-down, so the same value that was dropped above now gets through.
  h.seconds(0.6);
  label.call("getSliderValue", 0.3f);
  EXPECT_EQ(text.text, "30%");
  // No time has passed since 30% was shown, so this value is dropped, not queued for later.
  label.call("getSliderValue", 0.4f);
  EXPECT_EQ(text.text, "30%");
  label.call("getSliderValue", 0.995f);
  EXPECT_EQ(text.text, "99%") << "the last step always shows";

  // The float form paces only a loading label; the slider form always.
  label.isForLoading = false;
  label.call("getSliderValue", 0.42f);
  EXPECT_EQ(text.text, "42");
  eng::Slider& slider = h.world().create("Bar").addComponent<eng::Slider>();
  slider.setValue(0.7f);
  // The cool-down still runs from the recent updates, so the slider's 0.7 is dropped and 42 stays.
  label.getSliderValue(slider);
  EXPECT_EQ(text.text, "42");
}

TEST(LoadingText, input_value_shows_in_upper_case) {
  eng::test::SimHarness h;
  eng::GameObject& o = h.world().create("Name");
  eng::Text& text = o.addComponent<eng::Text>();
  LoadingText& label = o.addComponent<LoadingText>();
  label.text = &text;
  // No frame has run and no time has passed, so this form shows its text without waiting.
  label.call("getInputValue", std::string("Guest 7"));
  EXPECT_EQ(text.text, "GUEST 7");
}

}  // namespace
