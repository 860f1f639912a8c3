// Destruction at the end of the frame when the hooks that run during it move,
// add or destroy other things. Each case is also a memory test: the sanitizer
// build reads any freed object the kernel still lists.

#include <cstddef>
#include <functional>
#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// A behaviour whose disable and destroy hooks run what a test gives it.
class Hooked : public Behaviour {
 public:
  std::function<void()> whenDisabled;
  std::function<void()> whenDestroyed;
  void onDisable() override {
    if (whenDisabled) whenDisabled();
  }
  void onDestroy() override {
    if (whenDestroyed) whenDestroyed();
  }
};

TEST(Destroy, hook_destroying_a_component_of_another_dying_object_runs_each_destroy_once) {
  // Both go in one unload; the first one's hook destroys the second's
  // component, which is already on its way out with its object. Reading that
  // component after the unload freed it shows only in the sanitizer build.
  SimHarness h;
  CallLog log;
  h.world().buildList().add("Level", [&log](World& w) {
    GameObject& a = w.create("A");
    GameObject& b = w.create("B");
    Recorder& victim = b.addComponent<Recorder>(log, "B");
    a.addComponent<Hooked>().whenDestroyed = [&w, &victim] { w.destroy(&victim); };
  });
  h.world().buildList().add("Next", [](World& w) { w.create("C"); });
  h.world().loadScene("Level");
  h.frames(2);
  h.world().loadScene("Next");
  h.frames(2);
  EXPECT_EQ(log.count("B.onDestroy"), 1);
  EXPECT_EQ(h.world().find("B"), nullptr);
  EXPECT_NE(h.world().find("C"), nullptr);
}

TEST(Destroy, object_and_then_its_component_in_one_frame_destroy_it_once) {
  SimHarness h;
  CallLog log;
  GameObject& o = h.world().create("A");
  Recorder& r = o.addComponent<Recorder>(log, "A");
  h.frames(1);
  h.world().destroy(&o);
  h.world().destroy(&r);
  h.frames(2);
  EXPECT_EQ(log.count("A.onDisable"), 1);
  EXPECT_EQ(log.count("A.onDestroy"), 1);
  EXPECT_EQ(h.world().objectCount(), 0u);
}

TEST(Destroy, child_moved_to_a_survivor_by_a_dying_hook_leaves_the_survivor_clean) {
  // The child was in the dying set when the hooks began, so it goes; the
  // survivor must not keep listing it.
  for (const bool fromDisable : {true, false}) {
    SimHarness h;
    CallLog log;
    GameObject& survivor = h.world().create("Survivor");
    GameObject& parent = h.world().create("Parent");
    GameObject& child = h.world().create("Child", &parent.transform());
    child.addComponent<Recorder>(log, "Child");
    Hooked& hook = parent.addComponent<Hooked>();
    auto move = [&child, &survivor] { child.transform().setParent(&survivor.transform()); };
    (fromDisable ? hook.whenDisabled : hook.whenDestroyed) = move;
    Handle<GameObject> childHandle(&child);
    h.frames(1);
    h.world().destroy(&parent);
    h.frames(1);
    EXPECT_FALSE(childHandle) << (fromDisable ? "onDisable" : "onDestroy");
    EXPECT_EQ(log.count("Child.onDestroy"), 1);
    EXPECT_EQ(survivor.transform().childCount(), 0);
    survivor.setActive(false);
    survivor.setActive(true);
    h.frames(1);
    EXPECT_EQ(h.world().objectCount(), 1u);
  }
}

TEST(Destroy, survivor_moved_under_a_dying_object_by_a_hook_goes_with_it_through_its_hooks) {
  SimHarness h;
  CallLog log;
  GameObject& parent = h.world().create("Parent");
  GameObject& outsider = h.world().create("Outsider");
  outsider.addComponent<Recorder>(log, "Outsider");
  parent.addComponent<Hooked>().whenDestroyed = [&] { outsider.transform().setParent(&parent.transform()); };
  Handle<GameObject> outsiderHandle(&outsider);
  h.frames(1);
  h.world().destroy(&parent);
  h.frames(1);
  EXPECT_FALSE(outsiderHandle);
  EXPECT_EQ(log.count("Outsider.onDisable"), 1);
  EXPECT_EQ(log.count("Outsider.onDestroy"), 1);
  EXPECT_EQ(h.world().objectCount(), 0u);
}

// Hands the last freed block straight back to the next one made, so a
// pointer the kernel kept to a freed recorder names the next recorder: a stale
// entry in the behaviour lists shows as a second update of the new one, in
// the plain build too, instead of a silent read of freed memory.
class Pooled : public Recorder {
 public:
  using Recorder::Recorder;
  static void* operator new(size_t size) { return spare ? std::exchange(spare, nullptr) : ::operator new(size); }
  static void operator delete(void* p) {
    if (spare) ::operator delete(spare);
    spare = p;
  }

 private:
  static inline void* spare = nullptr;
};

TEST(Destroy, component_added_to_a_dying_object_by_a_hook_goes_with_it) {
  SimHarness h;
  CallLog log;
  GameObject& a = h.world().create("A");
  GameObject& b = h.world().create("B");
  a.addComponent<Hooked>().whenDestroyed = [&] { b.addComponent<Pooled>(log, "Late"); };
  h.frames(1);
  h.world().destroy(&b);
  h.world().destroy(&a);
  h.frames(1);
  EXPECT_EQ(h.world().objectCount(), 0u);
  h.world().create("N").addComponent<Pooled>(log, "Next");
  h.frames(3);
  EXPECT_EQ(log.count("Late.update"), 0);
  EXPECT_EQ(log.count("Next.update"), 3);
}

TEST(Destroy, child_detached_after_its_parent_was_destroyed_lives_on) {
  SimHarness h;
  CallLog log;
  h.world().buildList().add("Level", [](World& w) { w.create("Level Object"); });
  GameObject& parent = h.world().create("Parent");
  GameObject& child = h.world().create("Child", &parent.transform());
  child.addComponent<Recorder>(log, "Child");
  h.frames(1);
  h.world().destroy(&parent);
  EXPECT_TRUE(child.isDestroying());
  child.transform().setParent(nullptr);
  EXPECT_FALSE(child.isDestroying());
  const int updates = log.count("Child.update");
  h.frames(2);
  EXPECT_EQ(h.world().find("Parent"), nullptr);
  EXPECT_EQ(h.world().find("Child"), &child);
  EXPECT_EQ(log.count("Child.update"), updates + 2);
  EXPECT_EQ(log.count("Child.onDestroy"), 0);

  // It is an ordinary object again: a destroy or a scene load takes it.
  Handle<GameObject> handle(&child);
  h.world().loadScene("Level");
  h.frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.count("Child.onDestroy"), 1);
}

TEST(Destroy, child_detached_from_a_parent_it_was_destroyed_with_explicitly_still_goes) {
  // Its own destroy request stands whatever its parent.
  SimHarness h;
  GameObject& parent = h.world().create("Parent");
  GameObject& child = h.world().create("Child", &parent.transform());
  Handle<GameObject> handle(&child);
  h.world().destroy(&parent);
  h.world().destroy(&child);
  child.transform().setParent(nullptr);
  EXPECT_TRUE(child.isDestroying());
  h.frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(h.world().objectCount(), 0u);
}

TEST(Destroy, object_created_under_a_dying_parent_goes_with_it) {
  SimHarness h;
  CallLog log;
  GameObject& parent = h.world().create("Parent");
  h.world().destroy(&parent);
  GameObject& late = h.world().create("Late", &parent.transform());
  EXPECT_TRUE(late.isDestroying());
  late.addComponent<Recorder>(log, "Late");
  h.frames(2);
  EXPECT_EQ(h.world().objectCount(), 0u);
  EXPECT_EQ(log.count("Late.update"), 0);
}

}  // namespace
}  // namespace eng::test
