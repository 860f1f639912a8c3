// The timed loading overlay: it runs its 4 s in real time (also at time
// scale 0), marks half time with or without its advert, and counts from zero
// each time it is shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/Loading.h"
#include "tests/support/SimHarness.h"

namespace {

struct Overlay {
  eng::test::SimHarness h;
  eng::GameObject* object = nullptr;
  Loading* loading = nullptr;
  eng::Slider* slider = nullptr;
  eng::Text* label = nullptr;
  int ended = 0;
  double endedAt = -1;

  Overlay() {
    eng::World& w = h.world();
    object = &w.create("Loading");
    object->setActive(false);
    slider = &w.create("Bar", &object->transform()).addComponent<eng::Slider>();
    label = &w.create("Percent", &object->transform()).addComponent<eng::Text>();
    loading = &object->addComponent<Loading>();
    loading->slider = slider;
    loading->percentageText = label;
    loading->eventAfterLoading.addListener([this] {
      ++ended;
      endedAt = h.world().time().unscaledTime;
    });
  }
  void show() {
    object->setActive(true);
    shownAt = h.world().time().unscaledTime;
  }
  double shownAt = 0;
};

TEST(Loading, ends_after_4_s_of_real_time_also_at_time_scale_0) {
  Overlay o;
  o.h.world().setTimeScale(0.0f);
  o.show();
  o.h.seconds(2.0);
  EXPECT_NEAR(o.slider->value(), 0.5f, 0.03f);
  EXPECT_EQ(o.label->text, std::to_string(static_cast<int>(o.slider->value() * 100.0f)));
  o.h.seconds(1.9);
  EXPECT_EQ(o.ended, 0);
  o.h.seconds(0.2);
  EXPECT_EQ(o.ended, 1);
  // On the first step at or after 4 s.
  EXPECT_GE(o.endedAt - o.shownAt, 4.0 - 1e-4);
  EXPECT_LE(o.endedAt - o.shownAt, 4.0 + 0.04 + 1.0 / 60.0 + 1e-4);
  EXPECT_FLOAT_EQ(o.slider->value(), 1.0f);
  o.h.seconds(2);
  EXPECT_EQ(o.ended, 1) << "one event per activation";
}

TEST(Loading, half_time_advert_only_when_asked) {
  // No advertising manager fills the slot, so the facade's entry logs that
  // it is empty: the sign that the overlay called it.
  for (const bool showAd : {false, true}) {
    Overlay o;
    o.loading->showIntAd = showAd;
    o.show();
    o.h.seconds(1.9);
    EXPECT_FALSE(o.loading->popupShowed);
    o.h.seconds(0.2);
    EXPECT_TRUE(o.loading->popupShowed) << "half time is marked either way";
    EXPECT_EQ(o.h.logged("show Int Ad"), showAd);
    EXPECT_EQ(o.h.logged("Interstitial2 delegate is null"), showAd);
  }
}

TEST(Loading, counts_from_zero_each_time_it_is_shown) {
  Overlay o;
  o.show();
  o.h.seconds(3);
  o.object->setActive(false);
  EXPECT_FLOAT_EQ(o.slider->value(), 0.0f);
  o.h.seconds(5);
  EXPECT_EQ(o.ended, 0) << "deactivation stops the loop";

  o.show();
  EXPECT_FLOAT_EQ(o.loading->timeElapsed, 0.0f);
  EXPECT_FALSE(o.loading->popupShowed);
  o.h.seconds(0.5);
  EXPECT_LT(o.slider->value(), 0.2f);
  o.h.seconds(3.6);
  EXPECT_EQ(o.ended, 1);
}

TEST(Loading, disable_loading_hides_and_resets) {
  Overlay o;
  o.loading->showIntAd = true;
  o.show();
  o.h.seconds(1);
  o.loading->call("disableLoading");
  EXPECT_FALSE(o.object->activeSelf());
  EXPECT_FALSE(o.loading->showIntAd);
  EXPECT_FLOAT_EQ(o.loading->timeElapsed, 0.0f);
  EXPECT_FLOAT_EQ(o.slider->value(), 0.0f);
  EXPECT_EQ(Loading::Instance.get(), o.loading);
}

}  // namespace
