/*
 * Builds small controllers in code, runs simulated time over them and checks the states,
 * parameters and events that come out. gunController makes the usual graph, makeRig puts it on an
 * object beside an EventCounter, and the harness's frames() and seconds() move the world on. Calls
 * such as play and crossFade show their effect at once, while transitions that hang on parameters
 * are looked for after at least one frame. Tests that need a different graph pass their own
 * controller to makeRig, and any edits to it are made before that call.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// A gun: idles, fires on a trigger and goes back to idle when the shot has
// played; walks while "Walking"; any state goes to "Inspect" when Mode is 3.
std::shared_ptr<AnimatorController> gunController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Gun";
  c->parameters = {{.name = "Fire", .type = AnimParamType::Trigger},
                   {.name = "Walking", .type = AnimParamType::Bool},
                   {.name = "Speed", .type = AnimParamType::Float},
                   {.name = "Mode", .type = AnimParamType::Int}};
  // Tests edit this graph by position, with states[1] as Fire and states[2] as Walk, so a new
  // state belongs at the end. Event times are in seconds but exit times are in state lengths:
  // Fire's "Shot" at 0.5 s falls at the very moment its exit time of 1.0 lets it leave. The
  // durations of 0 switch states without a blend, so one frame is enough to see a change. The
  // layer is given no name and answers to "Base Layer".
  c->layers = {{
      .states = {{.name = "Idle", .length = 1.0f, .loop = true},
                 {.name = "Fire", .length = 0.5f, .events = {{.time = 0.5f, .method = "Shot"}}},
                 {.name = "Walk", .length = 1.0f, .loop = true, .events = {{.time = 0.25f, .method = "Step"}}},
                 {.name = "Inspect", .length = 2.0f}},
      .transitions = {{.from = "Idle", .to = "Fire", .conditions = {{.parameter = "Fire"}}, .duration = 0},
                      {.from = "Fire", .to = "Idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0},
                      {.from = "Idle", .to = "Walk", .conditions = {{.parameter = "Walking"}}, .duration = 0},
                      {.from = "Walk",
                       .to = "Idle",
                       .conditions = {{.parameter = "Walking", .mode = AnimConditionMode::IfNot}},
                       .duration = 0},
                      {.to = "Inspect",
                       .conditions = {{.parameter = "Mode", .mode = AnimConditionMode::Equals, .threshold = 3}},
                       .duration = 0,
                       .canTransitionToSelf = false}},
  }};
  return c;
}

// Counts the animation events its object receives.
class EventCounter : public Behaviour {
 public:
  int shots = 0;
  int steps = 0;
  // World time at which each "Step" arrived, so a test can check when events come as well as how
  // many.
  std::vector<float> stepTimes;
  // Handlers are bound by name, and the names must match the method strings in the controller's
  // events. An event whose name is not bound here is logged as having no receiver.
  void awake() override {
    method("Shot", [this] { ++shots; });
    method("Step", [this] {
      ++steps;
      stepTimes.push_back(Time::time());
    });
  }
};

// References into the harness's world, so a Rig must not be used after the SimHarness it came from
// is gone.
struct Rig {
  GameObject& object;
  Animator& animator;
  EventCounter& events;
};

// The default argument is built anew on each call, so rigs made without a controller of their own
// share none.
Rig makeRig(SimHarness& h, std::shared_ptr<const AnimatorController> c = gunController()) {
  GameObject& o = h.world().create("Gun");
  EventCounter& e = o.addComponent<EventCounter>();
  Animator& a = o.addComponent<Animator>(std::move(c));
  return {o, a, e};
}

// Returns a copy, so the name does not depend on how long the state info lives.
std::string stateOf(const Animator& a, int layer = 0) { return a.currentStateInfo(layer).name; }

TEST(Animator, starts_in_the_default_state_of_each_layer) {
  SimHarness h;
  Rig r = makeRig(h);
  // A state answers to its bare name and to its name with the layer in front. No frame has run
  // yet, so the default state, the first in the list, must be in place as soon as the component is
  // added.
  EXPECT_TRUE(r.animator.currentStateInfo(0).isName("Idle"));
  EXPECT_TRUE(r.animator.currentStateInfo(0).isName("Base Layer.Idle"));
  EXPECT_FALSE(r.animator.currentStateInfo(0).isName("Fire"));
  EXPECT_EQ(r.animator.currentStateInfo(0).nameHash, Animator::stringToHash("Idle"));
  EXPECT_FLOAT_EQ(r.animator.currentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_EQ(r.animator.layerCount(), 1);
}

TEST(Animator, trigger_consumed_by_a_transition_resets) {
  SimHarness h;
  Rig r = makeRig(h);
  r.animator.setTrigger("Fire");
  EXPECT_TRUE(r.animator.isTriggerSet("Fire"));
  h.frames(1);
  EXPECT_EQ(stateOf(r.animator), "Fire");
  EXPECT_FALSE(r.animator.isTriggerSet("Fire"));

  // The shot plays out and the gun idles again, without firing a second time.
  h.seconds(0.6);
  EXPECT_EQ(stateOf(r.animator), "Idle");
  // Idle is where the Fire trigger can be taken, so a trigger that was still set would start a
  // second shot within this second and raise the count above 1.
  h.seconds(1.0);
  EXPECT_EQ(stateOf(r.animator), "Idle");
  EXPECT_EQ(r.events.shots, 1);
}

TEST(Animator, trigger_waits_until_a_transition_can_take_it) {
  SimHarness h;
  Rig r = makeRig(h);
  // Walking has to stay true to remain in Walk, because Walk goes to Idle as soon as it is false.
  r.animator.setBool("Walking", true);
  h.frames(1);
  ASSERT_EQ(stateOf(r.animator), "Walk");

  // Walking has no way to fire: the trigger stays set...
  r.animator.setTrigger(Animator::stringToHash("Fire"));
  h.seconds(0.5);
  EXPECT_EQ(stateOf(r.animator), "Walk");
  EXPECT_TRUE(r.animator.isTriggerSet("Fire"));

  // ...and fires once the gun is back in idle; a reset trigger would not.
  r.animator.setBool("Walking", false);
  // Two transitions lie ahead, Walk to Idle and then Idle to Fire, so there is a frame for each.
  h.frames(2);
  EXPECT_EQ(stateOf(r.animator), "Fire");
  EXPECT_FALSE(r.animator.isTriggerSet("Fire"));

  // Long enough for the 0.5 s shot to end. The gun must be back in Idle, where a set trigger would
  // be taken, or the reset below would prove nothing.
  h.seconds(1.0);
  r.animator.setTrigger("Fire");
  r.animator.resetTrigger("Fire");
  h.frames(2);
  EXPECT_EQ(stateOf(r.animator), "Idle");
}

TEST(Animator, exit_time_transition_leaves_when_the_state_has_played) {
  SimHarness h;
  Rig r = makeRig(h);
  r.animator.play("Fire");
  h.seconds(0.45);
  EXPECT_EQ(stateOf(r.animator), "Fire");
  // normalizedTime counts state lengths, not seconds: 0.45 s of a 0.5 s state is 0.9.
  EXPECT_NEAR(r.animator.currentStateInfo(0).normalizedTime, 0.9f, 1e-3f);
  EXPECT_FLOAT_EQ(r.animator.currentStateInfo(0).length, 0.5f);
  // The total is now 0.5 s, or 1.0 state lengths, which is the exit time. This transition has no
  // conditions, so the time alone takes it.
  h.seconds(0.05);
  EXPECT_EQ(stateOf(r.animator), "Idle");
}

TEST(Animator, exit_time_below_one_is_tested_once_per_loop) {
  SimHarness h;
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{.name = "Go", .type = AnimParamType::Bool}};
  c->layers = {{.states = {{.name = "Loop", .length = 1.0f, .loop = true}, {.name = "Out", .length = 1.0f}},
                .transitions = {{.from = "Loop",
                                 .to = "Out",
                                 .conditions = {{.parameter = "Go"}},
                                 .hasExitTime = true,
                                 .exitTime = 0.5f,
                                 .duration = 0}}}};
  Rig r = makeRig(h, c);

  // Go is set just after the loop passed 0.5: the transition waits for the
  // same point of the next loop.
  h.seconds(0.6);
  // The position is 0.6 and so already past 0.5. A test of "at or past the exit time" would leave
  // at once; what counts is passing the 0.5 mark, next at 1.5, while Go is true.
  r.animator.setBool("Go", true);
  h.seconds(0.8);  // 1.4 loops
  EXPECT_EQ(stateOf(r.animator), "Loop");
  h.seconds(0.15);  // 1.55 loops
  EXPECT_EQ(stateOf(r.animator), "Out");
}

TEST(Animator, damped_float_approaches_its_target_without_passing_it) {
  SimHarness h;
  Rig r = makeRig(h);
  // The damped setFloat is handed its time step, so the loop runs no frames. Sixty calls stand for
  // one second, ten times the damping time of 0.1.
  const float dt = 1.0f / 60.0f;
  std::vector<float> values;
  for (int i = 0; i < 60; ++i) {
    r.animator.setFloat("Speed", 1.0f, 0.1f, dt);
    values.push_back(r.animator.getFloat("Speed"));
  }
  // The first step must move the value but not jump to the target.
  EXPECT_GT(values[0], 0.0f);
  EXPECT_LT(values[0], 0.2f);
  EXPECT_GT(values[5], 0.3f);  // about the damping time in
  EXPECT_LT(values[5], 0.9f);
  // Starts at 1 because each value is compared with the one before it. Together the two checks
  // rule out overshoot and swinging back.
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_LE(values[i], 1.0f) << "frame " << i;
  }
  const float last = values.back();
  EXPECT_GT(last, 0.99f);

  // Without damping the value is set outright.
  r.animator.setFloat("Speed", -2.0f);
  EXPECT_FLOAT_EQ(r.animator.getFloat("Speed"), -2.0f);
  // A damping time of zero counts as no damping, even when a time step is given.
  r.animator.setFloat("Speed", 4.0f, 0.0f, dt);
  EXPECT_FLOAT_EQ(r.animator.getFloat("Speed"), 4.0f);
}

TEST(Animator, event_of_a_looping_state_fires_once_per_loop) {
  SimHarness h;
  Rig r = makeRig(h);
  // Without this the Walk to Idle transition, which holds while Walking is false, would end the
  // state before its events came round.
  r.animator.setBool("Walking", true);
  r.animator.play("Walk");
  // 3.1 loops pass the 0.25 mark at 0.25, 1.25 and 2.25 s; the next would be at 3.25 s. The
  // tolerance below allows for an event being sent by a frame slightly after its mark.
  h.seconds(3.1);
  EXPECT_EQ(r.events.steps, 3);
  ASSERT_EQ(r.events.stepTimes.size(), 3u);
  EXPECT_NEAR(r.events.stepTimes[0], 0.25f, 0.02f);
  EXPECT_NEAR(r.events.stepTimes[1], 1.25f, 0.02f);
  EXPECT_NEAR(r.events.stepTimes[2], 2.25f, 0.02f);
}

TEST(Animator, event_of_a_state_that_plays_once_fires_once) {
  SimHarness h;
  auto c = gunController();
  c->layers[0].transitions.clear();  // nothing leaves "Fire"
  // Fire lasts 0.5 s, so an event at 0.8 s is never reached even though the state is held for 2 s.
  // No handler has this name, so sending it would leave the "has no receiver" line that is checked
  // for below.
  c->layers[0].states[1].events.push_back({.time = 0.8f, .method = "NobodyListens"});
  Rig r = makeRig(h, c);
  r.animator.play("Fire");
  h.seconds(2.0);
  EXPECT_EQ(r.events.shots, 1);
  // normalizedTime is not capped at 1 for a state that does not loop.
  EXPECT_GT(r.animator.currentStateInfo(0).normalizedTime, 1.0f);  // held at its end
  EXPECT_FALSE(h.logged("has no receiver"));
}

TEST(Animator, event_at_the_start_fires_when_the_state_is_entered) {
  SimHarness h;
  auto c = gunController();
  // Replaces the event at 0.25 s, so each step counted below comes from a loop's start.
  c->layers[0].states[2].events = {{.time = 0.0f, .method = "Step"}};
  Rig r = makeRig(h, c);
  r.animator.setBool("Walking", true);
  r.animator.play("Walk");
  h.frames(1);
  EXPECT_EQ(r.events.steps, 1);
  // One frame and 1.0 s bring the state just past its first loop, so the start at 1.0 has come
  // round and the one at 2.0 has not.
  h.seconds(1.0);
  EXPECT_EQ(r.events.steps, 2);  // and again as the next loop begins
}

TEST(Animator, play_by_name_jumps_and_restarts_only_when_asked) {
  SimHarness h;
  Rig r = makeRig(h);
  r.animator.setBool("Walking", true);
  r.animator.play("Walk");
  EXPECT_EQ(stateOf(r.animator), "Walk");
  h.seconds(0.5);
  r.animator.play("Walk");  // already current: goes on
  EXPECT_NEAR(r.animator.currentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  // The last argument is a start position in state lengths. Giving one, even for the current
  // state, forces a jump; leaving it out, as above, lets the state run on.
  r.animator.play("Walk", 0, 0.0f);  // from its start
  EXPECT_FLOAT_EQ(r.animator.currentStateInfo(0).normalizedTime, 0.0f);
  // With -1 no layer is chosen by number, and the state is found from its full name. The 0.25 is a
  // share of Inspect's 2.0 s, so it starts 0.5 s in.
  r.animator.play("Base Layer.Inspect", -1, 0.25f);
  EXPECT_EQ(stateOf(r.animator), "Inspect");
  EXPECT_FLOAT_EQ(r.animator.currentStateInfo(0).normalizedTime, 0.25f);

  // An unknown name is logged and leaves the current state alone.
  r.animator.play("Reload");
  EXPECT_EQ(stateOf(r.animator), "Inspect");
  EXPECT_TRUE(h.logged("state 'Reload' could not be found"));
}

TEST(Animator, cross_fade_blends_into_the_named_state) {
  SimHarness h;
  Rig r = makeRig(h);
  r.animator.setBool("Walking", true);
  // While the blend runs, the state being left is still the current one and the target is reported
  // as the next. They swap when it ends, here after 0.2 s.
  r.animator.crossFade("Walk", 0.2f);
  EXPECT_TRUE(r.animator.isInTransition(0));
  EXPECT_EQ(stateOf(r.animator), "Idle");
  EXPECT_EQ(r.animator.nextStateInfo(0).name, "Walk");
  h.seconds(0.1);
  EXPECT_TRUE(r.animator.isInTransition(0));
  h.seconds(0.1);
  EXPECT_FALSE(r.animator.isInTransition(0));
  EXPECT_EQ(stateOf(r.animator), "Walk");
  EXPECT_NEAR(r.animator.currentStateInfo(0).normalizedTime, 0.2f, 1e-3f);  // it played during the blend
  // Outside a transition there is no next state, and its info has an empty name.
  EXPECT_TRUE(r.animator.nextStateInfo(0).name.empty());
}

TEST(Animator, any_state_transition_is_taken_from_every_state) {
  SimHarness h;
  Rig r = makeRig(h);
  r.animator.play("Walk");
  r.animator.setInteger("Mode", 3);
  // Walking was never set, so Walk's own transition to Idle holds in this same frame. Ending in
  // Inspect shows that it does not keep the any-state transition from being taken.
  h.frames(1);
  EXPECT_EQ(stateOf(r.animator), "Inspect");
  // It may not restart its own target, so the state plays on.
  h.seconds(1.0);
  EXPECT_EQ(stateOf(r.animator), "Inspect");
  // 1.0 s of the 2.0 s state is 0.5. Mode is still 3, so without canTransitionToSelf = false the
  // state would keep restarting and stay near 0.
  EXPECT_NEAR(r.animator.currentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST(Animator, speed_time_mode_and_enable_decide_how_it_advances) {
  SimHarness h;
  Rig normal = makeRig(h);
  Rig frozen = makeRig(h);
  Rig unscaled = makeRig(h);
  Rig doubled = makeRig(h);
  Rig disabled = makeRig(h);
  frozen.animator.speed = 0.0f;
  doubled.animator.speed = 2.0f;
  unscaled.animator.updateMode = Animator::UpdateMode::UnscaledTime;
  disabled.animator.setEnabled(false);

  // Idle lasts 1.0 s, so for these rigs the normalized time equals the seconds played times the
  // speed.
  h.seconds(0.25);
  EXPECT_NEAR(normal.animator.currentStateInfo(0).normalizedTime, 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(frozen.animator.currentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_NEAR(doubled.animator.currentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(disabled.animator.currentStateInfo(0).normalizedTime, 0.0f);

  // With the world's time stopped, seconds() still passes real time. The normal animator stays at
  // 0.25 and the unscaled one goes on to 0.5.
  h.world().setTimeScale(0.0f);
  h.seconds(0.25);
  EXPECT_NEAR(normal.animator.currentStateInfo(0).normalizedTime, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled.animator.currentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  // Five rigs less the disabled one. A speed of 0 does not take an animator out of the count.
  EXPECT_EQ(h.world().system<AnimSystem>().animatorCount(), 4);
}

TEST(Animator, enabling_again_starts_over_unless_it_keeps_its_state) {
  SimHarness h;
  Rig reset = makeRig(h);
  Rig keep = makeRig(h);
  keep.animator.keepStateOnDisable = true;
  for (Rig* r : {&reset, &keep}) {
    r->animator.setBool("Walking", true);
    // Nothing in the graph leads out of Inspect, so the state can change only through the
    // switching off and on below.
    r->animator.play("Inspect");
  }
  h.seconds(0.5);
  for (Rig* r : {&reset, &keep}) r->object.setActive(false);
  h.seconds(0.5);
  for (Rig* r : {&reset, &keep}) r->object.setActive(true);

  EXPECT_EQ(stateOf(reset.animator), "Idle");
  EXPECT_FALSE(reset.animator.getBool("Walking"));
  EXPECT_EQ(stateOf(keep.animator), "Inspect");
  // 0.5 s of the 2.0 s state is 0.25. Had the half second spent inactive counted as well, this
  // would read 0.5.
  EXPECT_NEAR(keep.animator.currentStateInfo(0).normalizedTime, 0.25f, 1e-3f);  // nothing passed while off
  EXPECT_TRUE(keep.animator.getBool("Walking"));
}

TEST(Animator, layers_run_side_by_side_and_a_weightless_layer_sends_no_events) {
  SimHarness h;
  auto c = gunController();
  // Stride sends its event at 0.5 s, its full length, so it is due twice a second. Walk is not
  // entered in this test, so any "Step" must come from this layer.
  c->layers.push_back({.name = "Legs",
                       .weight = 0.0f,
                       .states = {{.name = "Stride", .length = 0.5f, .loop = true,
                                   .events = {{.time = 0.5f, .method = "Step"}}}}});
  Rig r = makeRig(h, c);
  EXPECT_EQ(r.animator.layerCount(), 2);
  EXPECT_EQ(r.animator.layerIndex("Legs"), 1);
  r.animator.play("Fire");
  h.seconds(1.0);
  EXPECT_EQ(r.events.steps, 0);
  EXPECT_EQ(stateOf(r.animator, 1), "Stride");
  // The layer keeps time at weight 0: 1.0 s is two loops of 0.5 s, though its events were held
  // back.
  EXPECT_NEAR(r.animator.currentStateInfo(1).normalizedTime, 2.0f, 1e-3f);

  r.animator.setLayerWeight(1, 1.0f);
  h.seconds(1.0);
  // Two more loops, two events. Those held back earlier are not sent late.
  EXPECT_EQ(r.events.steps, 2);
  r.animator.setLayerWeight(0, 0.0f);  // the base layer always counts
  EXPECT_FLOAT_EQ(r.animator.layerWeight(0), 1.0f);
}

TEST(Animator, a_bad_transition_is_logged_and_left_out) {
  SimHarness h;
  auto c = gunController();
  c->layers[0].transitions.push_back({.from = "Idle", .to = "Reload", .conditions = {{.parameter = "Fire"}}});
  c->layers[0].transitions.push_back({.from = "Idle", .to = "Walk", .conditions = {{.parameter = "Crouch"}}});
  // The controller is checked as the animator is made, so both messages are there before any frame
  // runs.
  Rig r = makeRig(h, c);
  EXPECT_TRUE(h.logged("Animator controller 'Gun' layer 'Base Layer': transition Idle -> Reload: unknown target state"));
  EXPECT_TRUE(h.logged("transition Idle -> Walk: unknown parameter 'Crouch'"));
  // The rest of the graph works.
  r.animator.setTrigger("Fire");
  h.frames(1);
  EXPECT_EQ(stateOf(r.animator), "Fire");
}

TEST(Animator, unknown_parameter_is_reported_once_and_reads_its_default) {
  SimHarness h;
  Rig r = makeRig(h);
  EXPECT_TRUE(r.animator.hasParameter("Walking"));
  EXPECT_FALSE(r.animator.hasParameter("Sprinting"));
  r.animator.setBool("Sprinting", true);
  // The second set and the read below meet the same missing name, yet they must add no further
  // warning.
  r.animator.setBool("Sprinting", true);
  EXPECT_FALSE(r.animator.getBool("Sprinting"));
  size_t warnings = 0;
  // The comparison is true or false and adds 1 or 0, so this counts the matching lines.
  for (const LogLine& l : Log::lines()) warnings += l.text.find("'Sprinting' does not exist") != std::string::npos;
  EXPECT_EQ(warnings, 1u);

  // A set of the wrong type is logged and dropped, so 1.0 does not turn into true.
  r.animator.setFloat("Walking", 1.0f);  // a bool, not a float
  EXPECT_FALSE(r.animator.getBool("Walking"));
  EXPECT_TRUE(h.logged("parameter 'Walking' is a Bool, not a Float"));
}

}  // namespace
}  // namespace eng::test
