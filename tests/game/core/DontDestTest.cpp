// The persistent gameplay-template holder: the first live holder survives
// scene loads, a copy made while it lives is destroyed before it runs, and
// once the holder is destroyed the next scene's copy takes over.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/DontDest.h"
#include "tests/support/SimHarness.h"

namespace {

class Ticker : public eng::Behaviour {
 public:
  static inline int started = 0;
  void start() override { ++started; }
};

void sceneWithHolder(eng::World& w) {
  eng::GameObject& holder = w.create("DontDest");
  DontDest& d = holder.addComponent<DontDest>();
  eng::GameObject& data = w.create("GamePlayData", &holder.transform());
  data.addComponent<Ticker>();
  d.gamePlayData = &data;
}

TEST(DontDest, a_second_holder_dies_before_it_runs_and_the_next_takes_over_once_the_first_is_gone) {
  Ticker::started = 0;
  eng::test::SimHarness h;
  eng::World& w = h.world();
  w.buildList().add("Level A", sceneWithHolder);
  w.buildList().add("Level B", sceneWithHolder);
  w.loadScene("Level A");
  h.frames(2);
  DontDest* first = DontDest::_Instance.get();
  ASSERT_NE(first, nullptr);
  const eng::Handle<DontDest> firstHandle(first);
  EXPECT_EQ(Ticker::started, 1);

  w.loadScene("Level B");
  h.frames(2);
  EXPECT_EQ(DontDest::_Instance.get(), first) << "the holder survived the load";
  EXPECT_EQ(w.findObjectsOfType<DontDest>().size(), 1u);
  EXPECT_EQ(Ticker::started, 1) << "the copy's template never ran";

  // Leaving a level destroys the holder, then the next scene loads.
  w.destroy(&first->gameObject());
  w.loadScene("Level A");
  h.frames(2);
  DontDest* next = DontDest::_Instance.get();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(firstHandle);
  EXPECT_TRUE(next->gamePlayData);
  EXPECT_EQ(Ticker::started, 2);
}

}  // namespace
