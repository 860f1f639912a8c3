// The pain overlay: its fade, the low-health colour and a zero time scale.

#include "game/player/body/PainFade.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/player/body/FPSPlayer.h"
#include "tests/support/SimHarness.h"

namespace {

// Sets up a player, whose health the fade reads, and the overlay image with its fade. The
// low-health colour has values of its own, so it can be told apart from the red the tests pass in.
struct Overlay {
  eng::test::SimHarness h;
  FPSPlayer& player = h.world().create("Player").addComponent<FPSPlayer>();
  eng::GameObject& object = h.world().create("Pain Fade");
  eng::Image& image = object.addComponent<eng::Image>();
  PainFade& fade = object.addComponent<PainFade>();
  const eng::Vec4 low{0.5f, 0.0f, 0.1f, 0.7f};

  Overlay() {
    fade.lessHealthPainColor = low;
    h.frames(1);
  }
  // Returns the handle, so a test can ask whether the fade is still running.
  eng::RoutineHandle start(eng::Vec4 color, float length) { return fade.startRoutine(fade.FadeIn(color, length)); }
};

TEST(PainFade, a_fade_eases_the_overlay_out_over_its_length_and_leaves_it_so) {
  Overlay o;
  const eng::RoutineHandle run = o.start({1, 0, 0, 0.6f}, 0.75f);
  // The first step has already run when start returns: 1.15 / 60 / 0.75 = 0.0256 of the fade,
  // which leaves an alpha of about 0.585.
  EXPECT_NEAR(o.image.alpha(), 0.6f * (1.0f - 1.15f / 60.0f / 0.75f), 1e-4f);
  EXPECT_EQ(o.image.color.r, 1.0f);
  o.h.frames(19);  // twenty steps of 1.15 x the frame time so far
  EXPECT_NEAR(o.image.alpha(), 0.6f * (1.0f - 20 * 1.15f / 60.0f / 0.75f), 1e-4f);
  // The fade runs 1.15 times as fast as the clock, so it is clear after 0.75 / 1.15 = 0.652 s.
  // Twenty frames of that are gone, and 0.02 s is added as a margin.
  o.h.seconds(0.75 / 1.15 - 20.0 / 60.0 + 0.02);
  EXPECT_EQ(o.image.alpha(), 0.0f);
  EXPECT_TRUE(o.fade.isRunning(run));  // it runs on to three times its length
  o.h.seconds(3 * 0.75 / 1.15);
  EXPECT_FALSE(o.fade.isRunning(run));
}

TEST(PainFade, below_40_health_the_overlay_shows_the_low_health_colour_for_the_whole_fade) {
  // The limit itself counts as healthy: 39 shows the low-health colour and 40 does not.
  for (const auto& [health, lowColour] : {std::pair{39.0f, true}, {40.0f, false}}) {
    Overlay o;
    o.player.hitPoints = health;
    o.start({1, 0, 0, 0.6f}, 0.75f);
    EXPECT_EQ(o.image.color == o.low, lowColour) << health;
    o.h.seconds(0.5);
    o.player.hitPoints = 90;  // healed: the colour of this fade stays
    o.h.seconds(0.5);
    EXPECT_EQ(o.image.color == o.low, lowColour) << health;
    // The low-health colour keeps its own alpha for the whole fade, so only the ordinary one is
    // clear by now.
    if (!lowColour) {
      EXPECT_EQ(o.image.alpha(), 0.0f) << health;
    }
  }
}

TEST(PainFade, at_time_scale_zero_the_overlay_is_transparent_and_the_fade_keeps_running) {
  Overlay o;
  o.player.hitPoints = 30;
  const eng::RoutineHandle run = o.start({1, 0, 0, 0.6f}, 0.75f);
  eng::Time::setTimeScale(0.0f);
  // Scaled time stands still, so even five seconds of frames do not use up the fade, and the
  // colour is back one frame after time resumes.
  o.h.seconds(5);
  EXPECT_EQ(o.image.alpha(), 0.0f);
  EXPECT_TRUE(o.fade.isRunning(run));
  eng::Time::setTimeScale(1.0f);
  o.h.frames(1);
  EXPECT_EQ(o.image.color, o.low);
}

TEST(PainFade, disabling_the_effect_clears_the_overlay) {
  Overlay o;
  o.start({1, 0, 0, 0.6f}, 0.75f);
  o.fade.disablePainEffect();
  EXPECT_EQ(o.image.color, eng::Vec4(0, 0, 0, 0));
}

}  // namespace
