/*
 * Checks how a world loads scenes from its build list and builds objects from templates. A load is
 * only a request until a frame runs, so the tests look at the active scene before and after
 * h.frames. Both listed scenes come from one builder that makes a Keeper, so each further load
 * brings a rival copy for the surviving keeper to turn away.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

// "First one wins": a later copy destroys itself before it runs.
class Keeper : public Behaviour {
 public:
  // Static, so keepers from different scenes share it and it carries over from one test to the
  // next. The check in awake relies on a handle to a destroyed object testing false, as
  // levelObject does below.
  static inline Handle<Keeper> instance;
  int updates = 0;
  void awake() override {
    if (instance && instance.get() != this) {
      world().destroy(&gameObject());
      // Leaves before claiming `instance`, so the first keeper stays the registered one.
      return;
    }
    instance = this;
    // Without this the keeper would go with its scene at the next load, as "Level Object" does.
    world().dontDestroyOnLoad(gameObject());
  }
  void update() override { ++updates; }
};

void sceneWithKeeper(World& w) {
  w.create("Level Object");
  w.create("Keeper").addComponent<Keeper>();
}

struct Scenes : ::testing::Test {
  SimHarness h;
  void SetUp() override {
    h.world().buildList().add("Menu", sceneWithKeeper);
    h.world().buildList().add("Game", sceneWithKeeper);
    // An alias adds a second name for index 0, so loading it reports build index 0.
    h.world().buildList().alias("Menu Again", 0);
  }
};

TEST_F(Scenes, load_takes_effect_at_the_end_of_the_frame) {
  h.world().loadScene("Menu");
  EXPECT_FALSE(h.world().activeScene().valid());
  h.frames(1);
  EXPECT_EQ(h.world().activeScene().name, "Menu");
  EXPECT_TRUE(Trace::contains("0 Menu"));
  h.world().loadScene(1);
  EXPECT_EQ(h.world().activeScene().name, "Menu");
  h.frames(1);
  EXPECT_EQ(h.world().activeScene().buildIndex, 1);
  h.world().loadScene("Menu Again");
  h.frames(1);
  EXPECT_EQ(h.world().activeScene().buildIndex, 0);
}

TEST_F(Scenes, persistent_object_survives_and_later_copies_never_run) {
  h.world().loadScene(0);
  h.frames(1);
  // Handles and not pointers, because the next load destroys some objects and the test must still
  // be able to ask about them.
  Handle<Keeper> first = Keeper::instance;
  Handle<GameObject> levelObject(h.world().find("Level Object"));
  h.world().loadScene(1);
  h.frames(1);
  EXPECT_FALSE(levelObject);  // the scene's own objects went
  EXPECT_TRUE(first);
  EXPECT_EQ(Keeper::instance, first);
  EXPECT_EQ(h.world().findObjectsOfType<Keeper>().size(), 1u);
  const int updates = first->updates;
  h.frames(3);
  EXPECT_EQ(first->updates, updates + 3);  // only one keeper updates
}

TEST_F(Scenes, unknown_scene_is_logged_and_ignored) {
  h.world().loadScene("Nowhere");
  h.frames(1);
  EXPECT_FALSE(h.world().activeScene().valid());
  EXPECT_TRUE(h.logged("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
}

TEST_F(Scenes, async_load_reports_progress_and_waits_for_activation) {
  // Makes the load last as long as the four-frame loop below, in which progress has to rise each
  // frame.
  h.world().asyncLoadFrames = 4;
  auto op = h.world().loadSceneAsync("Game");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  float last = op->progress;
  for (int i = 0; i < 4; ++i) {
    h.frames(1);
    EXPECT_GT(op->progress, last);
    last = op->progress;
  }
  // With activation held back, progress stops at 0.9 however many frames pass; 1.0 comes only with
  // activation.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  h.frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(h.world().activeScene().valid());
  op->allowSceneActivation = true;
  h.frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(h.world().activeScene().name, "Game");
}

TEST_F(Scenes, scene_loaded_listener_dies_with_its_owner) {
  GameObject& owner = h.world().create("Owner");
  // Keeps the owner through the first load, so that destroying it is what ends the listening.
  h.world().dontDestroyOnLoad(owner);
  int heard = 0;
  h.world().onSceneLoaded(&owner, [&](const Scene&) { ++heard; });
  h.world().loadScene(0);
  h.frames(1);
  EXPECT_EQ(heard, 1);
  h.world().destroy(&owner);
  h.world().loadScene(1);
  h.frames(1);
  EXPECT_EQ(heard, 1);
}

class Marker : public Behaviour {
 public:
  int value = 0;
  int valueAtAwake = -1;
  void awake() override { valueAtAwake = value; }
};

TEST(Templates, instantiate_builds_a_fresh_copy_at_a_pose_and_parent) {
  SimHarness h;
  h.world().defineTemplate("Crate", [](World& w) -> GameObject& {
    GameObject& root = w.create("Crate");
    // Set after addComponent has returned, yet awake must read 5: the copy wakes only once its
    // builder has filled it in.
    root.addComponent<Marker>().value = 5;
    w.create("Lid", &root.transform()).transform().setLocalPosition({0, 1, 0});
    return root;
  });
  GameObject& holder = h.world().create("Holder");
  holder.transform().setPosition({10, 0, 0});
  // The pose is in world space: under a holder at x = 10 the crate still reads x = 1, where a
  // local pose would read 11.
  GameObject* a = h.world().instantiate("Crate", {1, 2, 3}, math::euler(0, 90, 0), &holder.transform());
  GameObject* b = h.world().instantiate("Crate");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().parent(), &holder.transform());
  const Vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // The child rides along: the lid's local +y stays world up under a yaw.
  const Vec3 lid = a->transform().find("Lid")->position();
  // Crate height 2 plus the lid's local 1 gives 3.
  EXPECT_NEAR(lid.y, 3, 1e-5);
  EXPECT_EQ(a->getComponent<Marker>()->valueAtAwake, 5);
  EXPECT_EQ(h.world().instantiate("Nope"), nullptr);
  EXPECT_TRUE(h.logged("Template 'Nope' is not defined"));
}

}  // namespace
}  // namespace eng::test
