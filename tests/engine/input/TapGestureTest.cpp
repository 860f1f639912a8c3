/*
 * Drives a tap recogniser with scripted finger contacts, one simulated frame at a time, and judges
 * it by the state updates it logs. A table of timings covers the double tap, and a separate test
 * covers a finger that stays down too long and the tap that follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/input/TapGesture.h"
#include "tests/engine/input/GestureFixture.h"

namespace eng::test {
namespace {

struct TapCase {
  const char* what;
  int gapFrames;   // between the first lift and the second landing
  int holdFrames;  // each finger stays down this many frames
  bool recognised;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class DoubleTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(DoubleTap, two_quick_taps_in_one_place_end_the_gesture) {
  const TapCase c = GetParam();
  Gestures g;
  std::vector<Update> log;
  auto tap = g.add<TapGesture>(log);
  tap->numberOfTapsRequired = 2;
  for (int i = 0; i < 2; ++i) {
    g.in.touchDown(1, {200, 200});
    g.h.frames(c.holdFrames);
    g.in.touchUp(1);
    g.h.frames(i == 0 ? c.gapFrames : 1);
  }
  g.h.frames(1);
  const int ended = static_cast<int>(std::count_if(log.begin(), log.end(), [](const Update& u) { return u.state == S::Ended; }));
  EXPECT_EQ(ended, c.recognised ? 1 : 0) << c.what;
  if (c.recognised) {
    EXPECT_EQ(log.back().state, S::Ended);
    EXPECT_EQ(log.back().focus, Vec2(200, 200));
  }
}

// The harness runs 60 frames a second, so 18 frames are 0.3 s and 30 are 0.5 s. The longest
// accepted gap lies somewhere between those two rows.
INSTANTIATE_TEST_SUITE_P(
    Timing, DoubleTap,
    ::testing::Values(TapCase{"quick", 1, 1, true}, TapCase{"gap of 0.3 s", 18, 1, true},
                      TapCase{"gap of 0.5 s", 30, 1, false}, TapCase{"held 0.5 s each", 1, 30, false}));

// Forty frames are about 0.67 s. Failed is logged once although the finger stays down, and the
// next finger's tap ends normally, so a failed gesture starts over without being reset by the
// caller.
TEST(TapGesture, a_finger_held_too_long_fails_and_waits_for_the_lift) {
  Gestures g;
  std::vector<Update> log;
  auto tap = g.add<TapGesture>(log);
  g.in.touchDown(1, {10, 10});
  g.h.frames(40);
  g.in.touchUp(1);
  g.h.frames(2);
  EXPECT_EQ(states(log), std::vector<S>{S::Failed});
  g.in.touchDown(2, {10, 10});
  g.h.frames(1);
  g.in.touchUp(2);
  g.h.frames(1);
  EXPECT_EQ(states(log), (std::vector<S>{S::Failed, S::Ended}));
}

}  // namespace
}  // namespace eng::test
