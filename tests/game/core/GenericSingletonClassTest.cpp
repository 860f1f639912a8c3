// The persistent singleton base, on the audio manager (its one user): the
// first instance survives scene loads, a later copy dies before it runs.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "tests/support/SimHarness.h"

namespace {

// Counts the frames a copy's objects run.
class Ticker : public eng::Behaviour {
 public:
  static inline int ticks = 0;
  void update() override { ++ticks; }
};

void sceneWithAudioManager(eng::World& w) {
  eng::GameObject& o = w.create("AudioManager");
  o.addComponent<AudioManager>();
  w.create("Child", &o.transform()).addComponent<Ticker>();
}

TEST(GenericSingletonClass, first_instance_survives_later_copies_are_destroyed_before_they_run) {
  eng::test::SimHarness h;
  h.world().buildList().add("Menu", sceneWithAudioManager);
  h.world().buildList().add("Level", sceneWithAudioManager);
  h.world().loadScene("Menu");
  h.frames(2);
  AudioManager* first = AudioManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(h.logged("GSC awake invoked"));
  EXPECT_TRUE(h.logged("AudioManager: Awake of Instance"));
  EXPECT_FALSE(h.logged("AudioManager: instance not null"));

  const int ticksBefore = Ticker::ticks;
  h.world().loadScene("Level");
  h.frames(3);
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_TRUE(h.logged("AudioManager: instance not null"));
  EXPECT_EQ(h.world().findObjectsOfType<AudioManager>().size(), 1u);
  // Only the survivor's child ticks: one tick a frame.
  EXPECT_EQ(Ticker::ticks - ticksBefore, 3);
}

}  // namespace
