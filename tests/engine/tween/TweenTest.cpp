/*
 * Checks single tweens from start to end: timing, loops, delays, killing, reversing and the kinds
 * of value they can drive. The fixture supplies a world with a canvas, a panel and a slider; a
 * test starts tweens on them, steps the harness and reads the target back. A tween advances only
 * with frames, by scaled time unless setUnscaled() is used, and takes its start value when it
 * begins to run. Many expected numbers rest on 60 frames per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

struct Tweens : ::testing::Test {
  // Declared first because the world and the objects below are made from it, in this order.
  test::SimHarness h;
  World& w = h.world();
  GameObject& canvas = w.create("Canvas");
  GameObject& panelObj = w.create("uiPanel", &canvas.transform());
  RectTransform& panel = panelObj.addComponent<RectTransform>();
  Slider& slider = w.create("loadingSlider", &canvas.transform()).addComponent<Slider>();
  void SetUp() override { canvas.addComponent<RectTransform>().setSizeDelta({1920, 1080}); }
};

TEST_F(Tweens, unscaled_tween_runs_at_time_scale_zero_and_completes_once) {
  panel.setAnchoredPosition({2433, 0});
  int completions = 0;
  tween::anchorPosX(panel, 0, 0.3f).setUnscaled().onComplete([&] { ++completions; });
  Tween kept = tween::fade(panelObj.addComponent<CanvasGroup>(), 0, 0.3f)
                   .setUnscaled()
                   .setAutoKill(false)
                   .onComplete([&] { ++completions; });
  Tween scaled = tween::anchorPosY(panel, 500, 0.3f);
  // From here game time stands still, so only the two unscaled tweens can advance.
  w.setTimeScale(0);
  h.seconds(0.15);
  EXPECT_GT(panel.anchoredPosition().x, 0);
  EXPECT_LT(panel.anchoredPosition().x, 2433);
  h.seconds(0.15);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 0);
  EXPECT_EQ(completions, 2);
  h.seconds(1);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(kept.isActive());
  EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 0);  // game time stood still
  EXPECT_TRUE(scaled.isActive());
}

TEST_F(Tweens, a_chain_of_unscaled_tweens_takes_the_sum_of_its_durations) {
  // The pause panel: strip, then background, then body, each on completion.
  GameObject& bgObj = w.create("bg", &canvas.transform());
  Image& bg = bgObj.addComponent<Image>();
  RectTransform& strip = w.create("bgRect", &canvas.transform()).addComponent<RectTransform>();
  bg.setAlpha(0);
  strip.setAnchoredPosition({2600, 0});
  panel.setAnchoredPosition({2433, 0});
  w.setTimeScale(0);
  // Each completion starts the next tween, so the stages take 6, 12 and 18 frames, 36 in all. One
  // frame lost at a hand-over would fail the check after frame 36.
  tween::anchorPosX(strip, 0, 0.1f).setUnscaled().onComplete([&] {
    tween::fade(bg, 0.7f, 0.2f).setUnscaled().onComplete([&] {
      tween::anchorPosX(panel, 0, 0.3f).setUnscaled();
    });
  });
  h.frames(35);
  EXPECT_GT(panel.anchoredPosition().x, 0);
  h.frames(1);  // 36 frames: 0.6 s
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(bg.alpha(), 0.7f);
}

TEST_F(Tweens, two_tweens_on_one_target_apply_in_start_order) {
  // The splash bar: to 0.5 over 1 s and to 1 over 2 s, started together
  // with the default out-quad ease. Alone, the first would show 0.375 at
  // half a second; the later one shows about 0.44 and wins.
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  tween::value(slider, 0.5f, 1.0f);
  // Both tweens write the slider each frame, and the one started later writes last. At half a
  // second it is a quarter through: 1 - 0.75^2 = 0.4375.
  tween::value(slider, 1.0f, 2.0f);
  h.frames(30);
  EXPECT_NEAR(slider.value(), 0.44f, 0.01f);
  // At one second the first tween ends on 0.5, yet the slider shows the second one's 1 - 0.5^2 =
  // 0.75.
  h.frames(30);
  EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
  h.frames(60);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST_F(Tweens, kill_by_target_stops_it_and_with_complete_jumps_to_the_end) {
  int completions = 0;
  tween::anchorPosX(panel, 1000, 1.0f).onComplete([&] { ++completions; });
  h.seconds(0.5);
  const float x = panel.anchoredPosition().x;
  // A plain kill leaves the target where it is and skips onComplete; the result is the number of
  // tweens stopped.
  EXPECT_EQ(tween::kill(panel), 1);
  h.seconds(1);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, x);
  EXPECT_EQ(completions, 0);

  tween::anchorPosY(panel, 300, 1.0f).onComplete([&] { ++completions; });
  h.frames(1);
  // With the second argument true the target jumps to its end value and onComplete runs within the
  // call.
  EXPECT_EQ(tween::kill(panel, true), 1);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 300);
  EXPECT_EQ(completions, 1);

  tween::anchorPosY(panel, 0, 1.0f).setId("slide");
  h.frames(1);
  EXPECT_EQ(tween::killById("other"), 0);
  EXPECT_EQ(tween::killById("slide", true), 1);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().y, 0);
  EXPECT_FALSE(tween::isTweening(panel));
}

TEST_F(Tweens, yoyo_loops_go_back_and_forth) {
  Transform& icon = panelObj.transform();
  int steps = 0;
  // The scale starts at 1, so each loop covers 0.65, down and then up again.
  Tween pulse = tween::scale(icon, 0.35f, 0.35f)
                    .setLoops(-1, LoopType::Yoyo)
                    .setEase(Ease::Linear)
                    .onStepComplete([&] { ++steps; });
  // 0.35 s is 21 frames.
  h.frames(21);
  EXPECT_NEAR(icon.localScale().x, 0.35f, 1e-4f);
  EXPECT_EQ(steps, 1);
  h.frames(7);  // a third of the way back
  EXPECT_NEAR(icon.localScale().x, 0.35f + 0.65f / 3, 1e-3f);
  h.frames(14);
  EXPECT_NEAR(icon.localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(steps, 2);
  // 63 frames in total, which is three loops. An endless tween counts its loops but does not
  // become complete.
  h.frames(21);
  EXPECT_NEAR(icon.localScale().x, 0.35f, 1e-4f);
  EXPECT_EQ(pulse.completedLoops(), 3);
  EXPECT_FALSE(pulse.isComplete());

  // Three loops of a restart tween end at the end value, completing once.
  int completions = 0;
  Transform& flare = w.create("flare").transform();
  tween::localMoveX(flare, 120, 0.7f).setLoops(3).setEase(Ease::Linear).onComplete([&] { ++completions; });
  h.seconds(0.35);
  EXPECT_NEAR(flare.localPosition().x, 60, 1);
  h.seconds(0.7);
  EXPECT_NEAR(flare.localPosition().x, 60, 1);  // halfway through the second loop
  // The clock is now at 2.1 s, the end of the third 0.7 s loop. A restart loop finishes at the end
  // value and not back at the start.
  h.seconds(1.05);
  EXPECT_FLOAT_EQ(flare.localPosition().x, 120);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, delay_and_the_default_ease) {
  // The default ease is out-quad: three quarters of the way at half time.
  tween::anchorPosX(panel, 100, 1.0f).setDelay(0.5f);
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 0);
  // One second in, but only half a second after the delay, so out-quad stands at 75 of 100.
  h.seconds(0.5);
  EXPECT_NEAR(panel.anchoredPosition().x, 75, 0.5f);
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 100);
}

TEST_F(Tweens, the_start_value_is_read_when_the_tween_starts) {
  tween::anchorPosX(panel, 100, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
  h.seconds(0.25);
  panel.setAnchoredPosition({60, 0});  // moved while the tween waits
  // One second in, half of the tween has run, from 60 towards 100, which gives 80. Reading the
  // start at creation would give 50.
  h.seconds(0.75);
  EXPECT_NEAR(panel.anchoredPosition().x, 80, 0.5f);
}

TEST_F(Tweens, a_destroyed_target_kills_its_tweens_quietly) {
  GameObject& doomed = w.create("doomed", &canvas.transform());
  RectTransform& rect = doomed.addComponent<RectTransform>();
  bool completed = false, killed = false;
  int updates = 0;
  tween::anchorPosX(rect, 500, 0.5f)
      .onComplete([&] { completed = true; })
      .onKill([&] { killed = true; })
      .onUpdate([&] { ++updates; });
  h.frames(3);
  w.destroy(&doomed);
  h.frames(1);  // destroyed at the end of this frame
  // Taken after the object is gone, so a later update would show as a difference.
  const int before = updates;
  h.seconds(1);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(completed);
  // Losing the target differs from a kill by the caller: neither onComplete nor onKill is told.
  EXPECT_FALSE(killed);
  EXPECT_EQ(w.system<TweenSystem>().activeCount(), 0);
}

TEST_F(Tweens, auto_kill_off_keeps_a_finished_tween_to_play_backwards) {
  // Must come before the tween is made, since the tween picks up the default instead of setting
  // its own.
  tween::setDefaultAutoKill(false);
  Tween t = tween::anchorPosX(panel, 200, 0.5f).setEase(Ease::Linear);
  int rewinds = 0;
  t.onRewind([&] { ++rewinds; });
  h.seconds(0.6);
  EXPECT_TRUE(t.isComplete());
  EXPECT_TRUE(t.isActive());
  t.playBackwards();
  h.seconds(0.25);
  EXPECT_NEAR(panel.anchoredPosition().x, 100, 1);
  // Only a quarter second of the way back was left, so the tween reaches its start within this
  // step, reports one rewind and stops playing.
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t.isPlaying());
  t.playForward();
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(panel.anchoredPosition().x, 200);
}

TEST_F(Tweens, rotation_takes_the_shortest_way_and_reports_each_step) {
  Transform& disc = w.create("wheel").transform();
  disc.setLocalEulerAngles({0, 0, 350});
  std::vector<float> angles;
  // From 350 to 10 the short way is 20 degrees up through zero; the long way would be 340 degrees
  // down.
  tween::rotate(disc, {0, 0, 10}, 1.0f)
      .setEase(Ease::InOutQuart)
      .onUpdate([&] { angles.push_back(disc.eulerAngles().z); });
  h.seconds(1);
  for (float a : angles) EXPECT_TRUE(a >= 349.9f || a <= 10.1f) << a;  // never the long way round
  // Compared as an angle difference, so a reading just across the wrap would not count as far off.
  EXPECT_NEAR(math::deltaAngle(disc.eulerAngles().z, 10), 0, 0.01f);
}

TEST_F(Tweens, counting_and_typing_texts) {
  Text& total = w.create("total", &canvas.transform()).addComponent<Text>();
  tween::countText(total, 0, 5500, 2.0f).setEase(Ease::Linear);
  // Half of the time gives half of 5500, shown without decimals.
  h.seconds(1);
  EXPECT_EQ(total.text, "2750");
  h.seconds(1);
  EXPECT_EQ(total.text, "5500");

  Text& feedback = w.create("feedBackText", &canvas.transform()).addComponent<Text>();
  feedback.text = "";
  // 24 characters in 2.4 s is ten per second, so 1.2 s shows the first twelve, spaces included.
  tween::typeText(feedback, "THANKS FOR YOUR FEEDBACK", 2.4f).setEase(Ease::Linear);
  h.seconds(1.2);
  EXPECT_EQ(feedback.text, "THANKS FOR Y");
  h.seconds(1.2);
  EXPECT_EQ(feedback.text, "THANKS FOR YOUR FEEDBACK");
}

TEST_F(Tweens, float_value_hands_each_step_to_its_callback) {
  std::vector<float> values;
  tween::floatValue(10, 20, 0.1f, [&](float v) { values.push_back(v); }).setEase(Ease::Linear);
  // Runs past the end on purpose: the callback gets six values and none after completion. The
  // first is one step in, 10 + 10 / 6, and not the start value itself.
  h.frames(10);
  ASSERT_EQ(values.size(), 6u);  // six frames of 1/60 s
  EXPECT_NEAR(values.front(), 10 + 10.0f / 6, 1e-3f);
  EXPECT_FLOAT_EQ(values.back(), 20);
}

TEST_F(Tweens, fades_of_groups_and_images) {
  CanvasGroup& hud = panelObj.addComponent<CanvasGroup>();
  Image& bg = w.create("bg", &canvas.transform()).addComponent<Image>();
  tween::fade(hud, 0, 0.5f);
  // With the time scale at 1 both clocks agree, so the two fades end on the same frame.
  tween::fade(bg, 0.7f, 0.5f).setUnscaled();
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(hud.alpha(), 0);
  EXPECT_FLOAT_EQ(bg.alpha(), 0.7f);
}

TEST_F(Tweens, a_shake_comes_back_to_where_it_started) {
  Transform& gun = w.create("target").transform();
  gun.setLocalPosition({1, 2, 3});
  float farthest = 0;
  // Samples the offset on each update, as the end position alone would not show that the object
  // moved at all.
  tween::shakePosition(gun, 0.5f, 0.2f, 10).onUpdate([&] {
    farthest = std::max(farthest, math::distance(gun.localPosition(), {1, 2, 3}));
  });
  h.seconds(0.5);
  EXPECT_GT(farthest, 0.01f);
  // The offset stays within the strength of 0.2, with a little room for rounding.
  EXPECT_LE(farthest, 0.2f + 1e-4f);
  EXPECT_NEAR(math::distance(gun.localPosition(), {1, 2, 3}), 0, 1e-5f);
}

}  // namespace
}  // namespace eng
