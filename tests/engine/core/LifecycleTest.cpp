/*
 * Behaviours that log their hooks are created, switched on and off, and destroyed, and the
 * recorded calls are compared with the expected order. Waking and enabling happen inside the call
 * that makes or activates a behaviour, while start and the update hooks wait for a frame.
 * Destruction is only marked when asked for and carried out as a frame ends. A BuildScope holds
 * waking back until it closes.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

TEST(Lifecycle, first_frame_runs_hooks_in_documented_order) {
  SimHarness h;
  CallLog log;
  h.world().time().fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per frame
  GameObject& o = h.world().create("A");
  o.addComponent<Recorder>(log, "A");
  EXPECT_EQ(log.calls, (Calls{"A.awake", "A.onEnable"}));
  h.frames(1);
  EXPECT_EQ(log.calls, (Calls{"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

// Made during another behaviour's update: wakes at once, starts and updates
// only from the next frame.
class Spawner : public Behaviour {
 public:
  CallLog* log;
  // Limits the spawning to one B; a second one would log under the same label and spoil the
  // counts.
  bool spawned = false;
  explicit Spawner(CallLog& l) : log(&l) {}
  void update() override {
    if (spawned) return;
    spawned = true;
    world().create("B").addComponent<Recorder>(*log, "B");
  }
};

TEST(Lifecycle, object_created_during_a_frame_starts_on_the_next) {
  SimHarness h;
  CallLog log;
  h.world().create("S").addComponent<Spawner>(log);
  h.frames(1);
  EXPECT_EQ(log.calls, (Calls{"B.awake", "B.onEnable"}));
  h.frames(1);
  EXPECT_TRUE(log.has("B.start"));
  EXPECT_EQ(log.count("B.update"), 1);
}

TEST(Lifecycle, destroyed_object_goes_at_end_of_frame_with_disable_then_destroy) {
  SimHarness h;
  CallLog log;
  GameObject& o = h.world().create("A");
  Handle<Recorder> handle(&o.addComponent<Recorder>(log, "A"));
  h.frames(1);
  // The count is kept so that the frame run after destroy can be shown to add no update, although
  // the object lives until that frame ends.
  const int updates = log.count("A.update");
  h.world().destroy(&o);
  // Deferred: the object is still there, marked, until the frame ends, and
  // gets no more per-frame calls.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(o.isDestroying());
  h.frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.count("A.update"), updates);
  // Only the last two entries are compared, since the first frame has already filled the log with
  // other hooks.
  const Calls tail(log.calls.end() - 2, log.calls.end());
  EXPECT_EQ(tail, (Calls{"A.onDisable", "A.onDestroy"}));
}

TEST(Lifecycle, deactivating_a_parent_disables_children_and_reactivating_enables_them) {
  SimHarness h;
  CallLog log;
  GameObject& parent = h.world().create("P");
  GameObject& child = h.world().create("C", &parent.transform());
  child.addComponent<Recorder>(log, "C");
  h.frames(1);
  parent.setActive(false);
  // The child's own flag is untouched; it is inactive only through its parent, which is why
  // reactivating the parent is enough to bring it back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(log.calls.back(), "C.onDisable");
  const int updates = log.count("C.update");
  h.frames(3);
  EXPECT_EQ(log.count("C.update"), updates);
  parent.setActive(true);
  EXPECT_EQ(log.calls.back(), "C.onEnable");
  h.frames(1);
  EXPECT_EQ(log.count("C.update"), updates + 1);
  // Being enabled a second time does not run start again.
  EXPECT_EQ(log.count("C.start"), 1);
}

TEST(Lifecycle, inactive_object_wakes_only_when_first_activated) {
  SimHarness h;
  CallLog log;
  GameObject& parent = h.world().create("P");
  // The parent is switched off before the child exists, so the child is never active, not even for
  // a moment, and adding the component must not wake it.
  parent.setActive(false);
  GameObject& child = h.world().create("C", &parent.transform());
  child.addComponent<Recorder>(log, "C");
  h.frames(2);
  EXPECT_TRUE(log.calls.empty());
  parent.setActive(true);
  EXPECT_EQ(log.calls, (Calls{"C.awake", "C.onEnable"}));
}

TEST(Lifecycle, disabled_behaviour_wakes_but_neither_enables_nor_updates) {
  SimHarness h;
  CallLog log;
  h.world().time().fixedDeltaTime = 1.0f;  // no fixed step within this test
  GameObject& o = h.world().create("A");
  {
    // Without the scope addComponent would wake and enable the behaviour at once, and
    // setEnabled(false) would come too late to keep onEnable out of the log.
    World::BuildScope build(h.world());
    o.addComponent<Recorder>(log, "A").setEnabled(false);
  }
  h.frames(2);
  EXPECT_EQ(log.calls, (Calls{"A.awake"}));
  // Waking is already done, so enabling goes on from there: onEnable now, then the start that was
  // held back, in the next frame ahead of update.
  o.getComponent<Recorder>()->setEnabled(true);
  h.frames(1);
  EXPECT_EQ(log.calls, (Calls{"A.awake", "A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

class FieldReader : public Behaviour {
 public:
  int configured = 0;
  // The -1 tells an awake that has not run from one that ran and read the default 0.
  int seenInAwake = -1;
  void awake() override { seenInAwake = configured; }
};

TEST(Lifecycle, build_scope_lets_a_builder_set_fields_before_awake) {
  SimHarness h;
  FieldReader* r = nullptr;
  {
    World::BuildScope build(h.world());
    r = &h.world().create("A").addComponent<FieldReader>();
    r->configured = 7;
    EXPECT_EQ(r->seenInAwake, -1);
  }
  EXPECT_EQ(r->seenInAwake, 7);
}

TEST(Lifecycle, destroying_a_component_leaves_its_object) {
  SimHarness h;
  CallLog log;
  GameObject& o = h.world().create("A");
  auto& r = o.addComponent<Recorder>(log, "A");
  h.frames(1);
  h.world().destroy(&r);
  h.frames(1);
  // The lookup finds nothing once the frame has ended, but the object itself stays in the world.
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.calls.back(), "A.onDestroy");
  EXPECT_EQ(h.world().find("A"), &o);
}

TEST(Lifecycle, destroy_after_delay_waits_game_time) {
  SimHarness h;
  GameObject& o = h.world().create("A");
  Handle<GameObject> handle(&o);
  h.world().destroy(&o, 1.0f);
  // Still there at 0.9 s, gone by 1.1 s: the checks lie on both sides of the 1 s delay.
  h.seconds(0.9);
  EXPECT_TRUE(handle);
  h.seconds(0.2);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace eng::test
