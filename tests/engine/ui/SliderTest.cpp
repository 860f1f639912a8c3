/*
 * Checks how a slider rounds, clamps and reports its value. The fixture records each reported
 * value in a list, so the tests can tell a real change from a set that leaves the value where it
 * was. The last test binds methods by name and drags the slider.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

struct SliderValue : ::testing::Test {
  test::SimHarness h;
  GameObject& canvas = h.world().create("Canvas");
  // The lambda runs at once, so the canvas has its component before the slider is created under
  // it, and the slider can still be a reference member.
  Slider& slider = [this]() -> Slider& {
    canvas.addComponent<Canvas>();
    return h.world().create("Zoom", &canvas.transform()).addComponent<Slider>();
  }();
  std::vector<float> changes;
  void SetUp() override {
    slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderValue, whole_numbers_and_clamping_fire_once_per_real_change) {
  slider.setMaxValue(4);
  slider.setWholeNumbers(true);
  struct Step {
    float set;
    float shown;
  };
  // 2.5 rounds to even (2); 2.4 rounds to the value it already has.
  const std::vector<Step> steps = {{2.7f, 3}, {2.5f, 2}, {2.4f, 2}, {9, 4}, {12, 4}, {-1, 0}, {-5, 0}};
  // The slider starts at 0. 2.7 gives 3, 2.5 gives 2, 9 is clamped to 4 and -1 to 0; the other
  // three steps land on the current value and report nothing.
  for (const Step& s : steps) {
    slider.setValue(s.set);
    EXPECT_EQ(slider.value(), s.shown) << "set " << s.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{3, 2, 4, 0}));
}

TEST_F(SliderValue, a_narrower_range_moves_the_value_and_says_so) {
  slider.setMaxValue(100);
  slider.setValue(80);
  // Forgets the report of 80, so that only the effect of the range change is left.
  changes.clear();
  slider.setMaxValue(50);
  EXPECT_EQ(slider.value(), 50);
  slider.setMinValue(10);  // 50 is inside: no change
  EXPECT_EQ(changes, (std::vector<float>{50}));
  // The value 50 is at the top of 10..50: (50 - 10) / (50 - 10) = 1.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
  slider.setValueWithoutNotify(30);
  EXPECT_EQ(slider.value(), 30);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SliderValue, a_bound_method_gets_the_value_and_a_drag_ends_with_pointer_up) {
  struct Settings : Behaviour {
    // The start of -1 and the fallback of -2 differ, so a failure shows whether the method was
    // never called or got an argument it could not read.
    float sensitivity = -1;
    int released = 0;
    void awake() override {
      method("SensitivityHandler", [this](const Arg& a) { sensitivity = argFloat(a, -2); });
      method("Released", [this] { ++released; });
    }
  };
  Settings& settings = h.world().create("Settings").addComponent<Settings>();
  slider.onValueChanged.bind(settings, "SensitivityHandler");
  slider.onPointerUp.bind(settings, "Released");
  EXPECT_EQ(slider.drag(0.1f), ClickStatus::Clicked);
  EXPECT_FLOAT_EQ(settings.sensitivity, 0.1f);
  EXPECT_EQ(settings.released, 1);

  // A refused drag changes no value and sends no pointer up, so the count of releases stays at 1.
  slider.interactable = false;
  EXPECT_EQ(slider.drag(0.9f), ClickStatus::NotInteractable);
  EXPECT_FLOAT_EQ(slider.value(), 0.1f);
  EXPECT_EQ(settings.released, 1);
}

}  // namespace
}  // namespace eng
