/*
 * Checks that a tween sequence runs its items, waits and callbacks at the right moments, also when
 * it loops, runs backwards or is killed. The fixture supplies a canvas with three rects and a log
 * of named events stamped with frame numbers. Tests build a sequence, step the harness and compare
 * the log or the rect positions, counting 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

struct Sequences : ::testing::Test {
  // Members are initialised in this order, and those below use the ones above: the world comes
  // from h, and the rects need the canvas as parent.
  test::SimHarness h;
  World& w = h.world();
  GameObject& canvas = w.create("Canvas");
  RectTransform& top = w.create("menuTop", &canvas.transform()).addComponent<RectTransform>();
  RectTransform& right = w.create("menuRight", &canvas.transform()).addComponent<RectTransform>();
  RectTransform& bottom = w.create("menuBottom", &canvas.transform()).addComponent<RectTransform>();
  struct Event {
    std::string what;
    int frame;
  };
  std::vector<Event> events;
  int frame() const { return static_cast<int>(Time::frameCount()); }
  // Makes a callback that logs its name and the frame it runs in. It holds a pointer to the
  // fixture, so it must not run after the test has ended.
  std::function<void()> mark(std::string what) {
    return [this, what] { events.push_back({what, frame()}); };
  }
  void SetUp() override { canvas.addComponent<RectTransform>(); }
};

TEST_F(Sequences, callbacks_fire_in_order_at_their_times) {
  top.setAnchoredPosition({0, 300});
  bottom.setAnchoredPosition({0, -300});
  tween::sequence()
      .appendCallback(mark("begin"))
      .append(tween::anchorPosY(top, 0, 0.2f).onComplete(mark("top in")))
      .join(tween::anchorPosY(bottom, 0, 0.1f))
      .appendCallback(mark("after top"))
      .appendInterval(0.5f)
      .appendCallback(mark("after wait"))
      .insertCallback(0.1f, mark("at 0.1"))
      .onComplete(mark("done"));
  // Read before the first step, so the expected numbers count frames from the start of the
  // sequence.
  const int start = frame();
  h.seconds(1);
  // The joined 0.1 s tween runs beside the 0.2 s one and adds no length, so "after top" falls at
  // 0.2 s, frame 12. The 0.5 s wait adds 30 frames, giving 42. The inserted callback has an
  // absolute time, 0.1 s or frame 6, and moves nothing else.
  const std::vector<std::pair<std::string, int>> expected = {
      {"begin", 1}, {"at 0.1", 6}, {"top in", 12}, {"after top", 12}, {"after wait", 42}, {"done", 42}};
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].what, expected[i].first);
    EXPECT_EQ(events[i].frame - start, expected[i].second) << events[i].what;
  }
  EXPECT_FLOAT_EQ(top.anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(bottom.anchoredPosition().y, 0);
}

TEST_F(Sequences, a_later_item_starts_from_where_the_earlier_one_left_it) {
  // Bracketed steps: the right group moves only after the top bar is in,
  // and reads its start when it begins.
  right.setAnchoredPosition({900, 0});
  tween::sequence()
      .append(tween::anchorPosY(top, 0, 0.2f))
      .append(tween::anchorPosX(right, 0, 0.2f).setEase(Ease::Linear))
      .append(tween::anchorPosX(right, 500, 0.2f).setEase(Ease::Linear));
  h.seconds(0.15);
  right.setAnchoredPosition({400, 0});  // moved by something else before its turn
  // At 0.3 s the second item is halfway from 400 to 0, so 200. A start value taken when the
  // sequence was built would give 450.
  h.seconds(0.15);
  EXPECT_NEAR(right.anchoredPosition().x, 200, 5);
  h.seconds(0.3);
  EXPECT_FLOAT_EQ(right.anchoredPosition().x, 500);
}

TEST_F(Sequences, a_looping_sequence_replays_its_callbacks_and_kill_by_id_stops_it) {
  int ticks = 0;
  tween::sequence()
      .append(tween::anchorPosX(top, 100, 0.25f))
      .appendCallback([&] { ++ticks; })
      .setLoops(-1)
      .setId("flare");
  // Four passes of 0.25 s, with one tick at the end of each.
  h.seconds(1);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(tween::killById("flare"), 1);
  h.seconds(1);
  EXPECT_EQ(ticks, 4);
}

TEST_F(Sequences, a_yoyo_sequence_runs_back_to_its_start) {
  tween::sequence().append(tween::anchorPosX(top, 100, 0.5f).setEase(Ease::Linear)).setLoops(2, LoopType::Yoyo);
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(top.anchoredPosition().x, 100);
  // Halfway through the second loop, which plays the first one in reverse.
  h.seconds(0.25);
  EXPECT_NEAR(top.anchoredPosition().x, 50, 1);
  h.seconds(0.25);
  EXPECT_FLOAT_EQ(top.anchoredPosition().x, 0);
}

TEST_F(Sequences, complete_on_kill_runs_every_remaining_step) {
  Sequence s = tween::sequence();
  s.append(tween::anchorPosY(top, 0, 1.0f)).appendCallback(mark("end"));
  // Set after building but before the first frame; the item reads its start only when it begins.
  top.setAnchoredPosition({0, 300});
  h.frames(2);
  // Killing with completion moves the unfinished tween to its end value and still runs the
  // callback queued behind it.
  s.kill(true);
  EXPECT_FLOAT_EQ(top.anchoredPosition().y, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].what, "end");
}

}  // namespace
}  // namespace eng
