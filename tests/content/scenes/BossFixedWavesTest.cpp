// The second round of boss levels as content builds it: each of levels 35
// to 55 shows a set-up of its own whose fixed wave script runs the level in
// place of the live director, and each wave's target is reached by the
// kills that always come (the carriers that may unload first left alive).

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/boss/enemies/DamageManager.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/waves/FixedWaveScript.h"
#include "game/boss/waves/WavesSystem.h"
#include "game/core/Autoplay.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

struct BossGame {
  eng::test::SimHarness h;
  explicit BossGame(int level) {
    level_test::resetLevelStatics();
    content::registerAll(h.world());
    LevelSelectionHandlerV2::levelSelected = level;
    h.world().loadScene("Map_v2_ Boss Level");
    h.frames(3);
  }
  ~BossGame() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
    LevelSelection::levelNumb = 0;
  }
};

/// Kills every live target but soldiers and the carriers that may unload
/// before they are shot.
void killWhatAlwaysCounts(eng::World& world) {
  for (VelmontShooting::DamageManager* t : world.findObjectsOfType<VelmontShooting::DamageManager>()) {
    if (t->hasDied() || t->getComponent<AiControllor>() || t->getComponent<Helli_Parashot_Enemy>() ||
        t->getComponent<Helli_With_Enemies>() || t->getComponent<MiniTank>())
      continue;
    t->health = 0;
    t->ApplyDamage();
  }
}

TEST(BossFixedWaves, each_second_round_level_plays_its_script_whose_waves_end_by_the_kills_that_always_come) {
  const char* scripts[] = {"WavesSystem1", "WavesSystem3", "WavesSystem4", "WavesSystem5", "WavesSystem6"};
  for (int i = 0; i < 5; ++i) {
    const int level = 35 + 5 * i;
    SCOPED_TRACE(level);
    BossGame g(level);
    eng::World& w = g.h.world();
    FixedWaveScript* script = nullptr;
    for (FixedWaveScript* s : w.findObjectsOfType<FixedWaveScript>())
      if (s->isActiveAndEnabled()) script = s;
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->directorName(), scripts[i]);
    ASSERT_NE(WavesSystem::instance.get(), nullptr);
    EXPECT_FALSE(WavesSystem::instance->enabled());
    EXPECT_EQ(WavesSystem::instance->WaveNumber, 0);
    for (int wave = 1; wave <= 3; ++wave) {
      EXPECT_EQ(script->WaveNumber, wave);
      g.h.seconds(15.0);  // every reporter a wave brings has come
      killWhatAlwaysCounts(w);
      g.h.frames(1);
    }
    EXPECT_EQ(script->WaveNumber, 4);
    g.h.frames(2);
    EXPECT_TRUE(BossModeOrganizer::bossModeStopped);
  }
}

TEST(BossFixedWaves, level_60_plays_the_live_director) {
  BossGame g(60);
  for (const FixedWaveScript* s : g.h.world().findObjectsOfType<FixedWaveScript>())
    EXPECT_FALSE(s->isActiveAndEnabled()) << s->directorName();
  ASSERT_NE(WavesSystem::instance.get(), nullptr);
  EXPECT_EQ(WavesSystem::instance->WaveNumber, 1);
}

}  // namespace
