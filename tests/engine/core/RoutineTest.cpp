/*
 * Drives routines frame by frame in a simulated world and checks when they run, wait, nest and
 * stop. Steps appends a word to `done` at the points its routines reach, so the tests compare that
 * list, or its length, with the time they let pass. A routine runs up to its first wait inside
 * startRoutine, so entries can appear before any frame has run. After that only h.frames or
 * h.seconds moves it on, which lets a test change the time scale, a flag or the object's state
 * between two frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

class Steps : public Behaviour {
 public:
  std::vector<std::string> done;

  Routine GameWait(float s) {
    co_await waitSeconds(s);
    done.push_back("game");
  }
  Routine RealWait(float s) {
    co_await waitRealSeconds(s);
    done.push_back("real");
  }
  Routine Child() {
    done.push_back("child-begin");
    co_await waitSeconds(0.5f);
    done.push_back("child-end");
  }
  // The whole Child runs inside this co_await: its first entry comes in the same call as
  // "parent-begin", and "parent-end" has to wait until Child has returned.
  Routine Parent() {
    done.push_back("parent-begin");
    co_await Child();
    done.push_back("parent-end");
  }
  Routine Forever() {
    for (;;) {
      done.push_back("tick");
      co_await nextFrame();
    }
  }
  // Waits a frame before throwing, so the exception arises while frames are being run and not
  // inside startRoutine.
  Routine Throws() {
    co_await nextFrame();
    throw std::runtime_error("bad data");
  }
  // Registers a way to make the routine under a name, which is what startRoutine("Forever") looks
  // up. "Missing" has no such entry and gives a false handle.
  void awake() override { routine("Forever", [this] { return Forever(); }); }
};

Steps& makeSteps(SimHarness& h) { return h.world().create("S").addComponent<Steps>(); }

TEST(Routine, game_time_wait_stands_still_at_time_scale_zero_and_real_time_wait_does_not) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.startRoutine(s.GameWait(1.0f));
  s.startRoutine(s.RealWait(1.0f));
  Time::setTimeScale(0.0f);
  h.seconds(2.0);
  EXPECT_EQ(s.done, (std::vector<std::string>{"real"}));
  // The game wait has used up none of its second during the two seconds at scale zero, so it still
  // needs a full second from here; 1.05 s leaves a small margin.
  Time::setTimeScale(1.0f);
  h.seconds(1.05);
  EXPECT_EQ(s.done, (std::vector<std::string>{"real", "game"}));
}

TEST(Routine, game_time_wait_ends_on_the_first_frame_past_its_deadline) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.startRoutine(s.GameWait(1.0f));
  // 59 frames come to about 0.983 s, just short of the deadline.
  h.frames(59);
  EXPECT_TRUE(s.done.empty());
  h.frames(1);  // 60 frames of 1/60 s
  EXPECT_EQ(s.done.size(), 1u);
}

TEST(Routine, runs_synchronously_to_its_first_wait) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.startRoutine(s.Parent());
  EXPECT_EQ(s.done, (std::vector<std::string>{"parent-begin", "child-begin"}));
}

TEST(Routine, awaiting_a_nested_routine_resumes_the_parent_when_it_ends) {
  SimHarness h;
  Steps& s = makeSteps(h);
  const RoutineHandle r = s.startRoutine(s.Parent());
  // Child waits 0.5 s: 0.45 s falls short of it, and the further 0.1 s goes past it.
  h.seconds(0.45);
  EXPECT_TRUE(s.isRunning(r));
  h.seconds(0.1);
  EXPECT_EQ(s.done, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
  EXPECT_FALSE(s.isRunning(r));
}

TEST(Routine, stopping_the_parent_stops_its_nested_routine) {
  SimHarness h;
  Steps& s = makeSteps(h);
  const RoutineHandle r = s.startRoutine(s.Parent());
  h.frames(1);
  s.stopRoutine(r);
  // Runs well past the 0.5 s at which the nested wait would have ended, so a child left running
  // would show up as "child-end".
  h.seconds(1.0);
  EXPECT_EQ(s.done, (std::vector<std::string>{"parent-begin", "child-begin"}));
}

TEST(Routine, stops_when_its_object_is_deactivated_and_does_not_resume_on_reactivation) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.startRoutine("Forever");
  h.frames(2);
  // Counted before deactivation, so a tick in the inactive frames or after reactivation would
  // break the equality.
  const size_t ticks = s.done.size();
  s.gameObject().setActive(false);
  h.frames(2);
  s.gameObject().setActive(true);
  h.frames(2);
  EXPECT_EQ(s.done.size(), ticks);
}

TEST(Routine, keeps_running_while_its_behaviour_is_disabled) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.startRoutine("Forever");
  // Disabling the behaviour leaves its game object active, and it is deactivating the object that
  // stops routines.
  s.setEnabled(false);
  const size_t ticks = s.done.size();
  h.frames(3);
  EXPECT_EQ(s.done.size(), ticks + 3);
}

// Counts its resumptions on a counter that outlives the object.
class Ticker : public Behaviour {
 public:
  Routine Count(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await nextFrame();
    }
  }
};

TEST(Routine, stops_when_its_object_is_destroyed) {
  SimHarness h;
  int ticks = 0;
  Ticker& t = h.world().create("T").addComponent<Ticker>();
  t.startRoutine(t.Count(&ticks));
  h.frames(2);
  EXPECT_EQ(ticks, 3);  // at the start and in each frame
  h.world().destroy(&t.gameObject());
  h.frames(1);  // its last frame still runs it
  const int atDestroy = ticks;
  h.frames(3);
  EXPECT_EQ(ticks, atDestroy);
  EXPECT_EQ(h.world().find("T"), nullptr);
}

TEST(Routine, start_and_stop_by_name) {
  SimHarness h;
  Steps& s = makeSteps(h);
  EXPECT_TRUE(s.startRoutine("Forever"));
  EXPECT_FALSE(s.startRoutine("Missing"));
  h.frames(2);
  s.stopRoutine("Forever");
  const size_t ticks = s.done.size();
  h.frames(2);
  EXPECT_EQ(s.done.size(), ticks);
}

TEST(Routine, cannot_start_on_an_inactive_object) {
  SimHarness h;
  Steps& s = makeSteps(h);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.startRoutine(s.Forever()));
  EXPECT_TRUE(h.logged("Coroutine couldn't be started because the game object 'S' is inactive!"));
}

TEST(Routine, an_exception_ends_the_routine_with_a_logged_message) {
  SimHarness h;
  Steps& s = makeSteps(h);
  // The second argument is the name that the logged message quotes.
  const RoutineHandle r = s.startRoutine(s.Throws(), "Throws");
  h.frames(2);
  EXPECT_FALSE(s.isRunning(r));
  EXPECT_TRUE(h.logged("Routine 'Throws' stopped by an exception: bad data"));
}

class Waiter : public Behaviour {
 public:
  bool flag = false;
  // -1 stands for "not resumed yet".
  int resumedFrame = -1;
  Routine WaitFlag() {
    co_await waitUntil([this] { return flag; });
    resumedFrame = static_cast<int>(Time::frameCount());
  }
};

TEST(Routine, wait_until_resumes_in_the_frame_its_condition_holds) {
  SimHarness h;
  Waiter& w = h.world().create("W").addComponent<Waiter>();
  w.startRoutine(w.WaitFlag());
  h.frames(3);
  EXPECT_EQ(w.resumedFrame, -1);
  // Set between frames 3 and 4, so frame 4 is the first whose check can see it.
  w.flag = true;
  h.frames(1);
  EXPECT_EQ(w.resumedFrame, 4);
}

}  // namespace
}  // namespace eng::test
