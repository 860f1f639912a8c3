// The scheduler keeps waiting routines out of the way until they are due;
// these pin down the order and timing it must keep while doing so.
#include "engine/core/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// Each routine writes "name@frame" when it gets past a wait.
class Diary : public Behaviour {
 public:
  std::vector<std::string> lines;
  bool flag = false;
  RoutineHandle victim;

  void note(const std::string& name) { lines.push_back(name + "@" + std::to_string(world().time().frameCount)); }

  Routine Seconds(std::string name, float s) {
    co_await waitSeconds(s);
    note(name);
  }
  Routine RealSeconds(std::string name, float s) {
    co_await waitRealSeconds(s);
    note(name);
  }
  Routine Frames(std::string name, int n) {
    for (int i = 0; i < n; ++i) co_await nextFrame();
    note(name);
  }
  Routine UntilFlag(std::string name) {
    co_await waitUntil([this] { return flag; });
    note(name);
  }
  Routine RaiseFlagAfter(std::string name, float s) {
    co_await waitSeconds(s);
    note(name);
    flag = true;
  }
  Routine StopVictimAfter(std::string name, float s) {
    co_await waitSeconds(s);
    note(name);
    stopRoutine(victim);
  }
  // Takes turns between a timed wait and a frame wait, so it leaves and
  // rejoins the per-frame list.
  Routine Alternate(std::string name, int rounds) {
    for (int i = 0; i < rounds; ++i) {
      co_await waitSeconds(1.0f / 30.0f);
      note(name);
      co_await nextFrame();
      note(name);
    }
  }
  Routine EveryFrame(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      co_await nextFrame();
      note(name);
    }
  }
};

Diary& makeDiary(SimHarness& h) { return h.world().create("D").addComponent<Diary>(); }

TEST(RoutineScheduler, routines_due_in_one_frame_resume_in_the_order_they_were_started_whatever_they_wait_for) {
  SimHarness h;
  Diary& l = makeDiary(h);
  l.flag = false;
  l.startRoutine(l.UntilFlag("until"));
  l.startRoutine(l.RaiseFlagAfter("raise", 3.0f / 60.0f));
  l.startRoutine(l.Seconds("game", 3.0f / 60.0f));
  l.startRoutine(l.Frames("frames", 3));
  l.startRoutine(l.RealSeconds("real", 3.0f / 60.0f));
  l.startRoutine(l.UntilFlag("until-late"));
  h.frames(5);
  // "until" was looked at before "raise" set the flag: it goes a frame
  // later; "until-late" comes after "raise" in the same pass and goes at once.
  EXPECT_EQ(l.lines,
            (std::vector<std::string>{"raise@3", "game@3", "frames@3", "real@3", "until-late@3", "until@4"}));
}

TEST(RoutineScheduler, a_routine_that_leaves_and_rejoins_the_frame_list_keeps_its_place) {
  SimHarness h;
  Diary& l = makeDiary(h);
  l.startRoutine(l.Alternate("first", 4));
  l.startRoutine(l.EveryFrame("second", 16));
  h.frames(16);
  // Whenever both go in one frame, the one started first goes first.
  for (size_t i = 1; i < l.lines.size(); ++i) {
    const auto frameOf = [](const std::string& s) { return s.substr(s.find('@')); };
    if (frameOf(l.lines[i]) == frameOf(l.lines[i - 1])) {
      EXPECT_EQ(l.lines[i - 1].rfind("first", 0), 0u) << l.lines[i - 1] << " then " << l.lines[i];
    }
  }
  int firsts = 0;
  for (const std::string& s : l.lines) firsts += s.rfind("first", 0) == 0;
  EXPECT_EQ(firsts, 8);
}

TEST(RoutineScheduler, a_timed_routine_stopped_in_the_pass_it_falls_due_does_not_resume) {
  SimHarness h;
  Diary& l = makeDiary(h);
  l.startRoutine(l.StopVictimAfter("stopper", 0.1f));
  l.victim = l.startRoutine(l.Seconds("victim", 0.1f));
  h.seconds(0.5);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"stopper@6"}));
  EXPECT_FALSE(l.isRunning(l.victim));
}

TEST(RoutineScheduler, a_zero_wait_goes_on_the_next_frame_and_a_stopped_wait_never) {
  SimHarness h;
  Diary& l = makeDiary(h);
  h.frames(2);
  l.startRoutine(l.Seconds("zero", 0.0f));
  l.startRoutine(l.RealSeconds("zero-real", 0.0f));
  const RoutineHandle longWait = l.startRoutine(l.Seconds("long", 0.5f));
  EXPECT_TRUE(l.lines.empty());
  h.frames(1);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"zero@3", "zero-real@3"}));
  l.stopRoutine(longWait);
  EXPECT_FALSE(l.isRunning(longWait));
  h.seconds(1.0);
  EXPECT_EQ(l.lines.size(), 2u);
}

TEST(RoutineScheduler, many_long_waits_stopped_early_leave_the_live_ones_on_time) {
  SimHarness h;
  Diary& l = makeDiary(h);
  for (int round = 0; round < 50; ++round) {
    std::vector<RoutineHandle> started;
    for (int i = 0; i < 20; ++i) started.push_back(l.startRoutine(l.Seconds("stopped", 100.0f)));
    for (RoutineHandle r : started) l.stopRoutine(r);
    h.frames(1);
  }
  l.startRoutine(l.Seconds("live", 0.5f));
  h.seconds(0.55);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"live@80"}));
}

}  // namespace
}  // namespace eng::test
