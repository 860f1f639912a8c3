// The live wave director: waves started by the kill that reaches the
// running wave's target, their timed steps, the finish, and the drop and
// unload sequences.

#include "game/boss/waves/WavesSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/boss/waves/AnimationEvent.h"
#include "engine/ui/Text.h"
#include "tests/game/boss/BossFixture.h"

namespace {

using boss_test::BossLevel;

TEST(WavesSystem, the_kill_that_reaches_the_target_starts_the_next_wave_and_a_kill_past_the_last_starts_nothing) {
  BossLevel level(0);
  eng::Text& counter = level.h.world().create("Counter").addComponent<eng::Text>();
  level.director->enemiesLeft = &counter;
  // The counter shows a wave's entry as it stood before the wave writes its
  // target in its first step: scene data.
  level.director->LevelTwoWaves = {0, 9, 9, 9};
  level.h.frames(1);
  EXPECT_EQ(counter.text, "0/9");
  EXPECT_EQ(level.director->WaveNumber, 1);
  EXPECT_EQ(level.director->LevelTwoWaves[1], 6);
  level.kills(5);
  EXPECT_EQ(counter.text, "5/6");
  EXPECT_EQ(level.director->WaveNumber, 1);
  level.kills(1);
  EXPECT_EQ(level.director->WaveNumber, 2);
  EXPECT_EQ(level.director->DeathCount, 0);
  EXPECT_EQ(counter.text, "0/9");
  EXPECT_EQ(level.director->LevelTwoWaves[2], 11);
  // Two kills at the target less one: the first ends the wave, the second
  // counts for the next.
  level.kills(10);
  level.kills(2);
  EXPECT_EQ(level.director->WaveNumber, 3);
  EXPECT_EQ(level.director->DeathCount, 1);
  level.kills(12);
  EXPECT_EQ(level.director->WaveNumber, 4);
  EXPECT_FALSE(BossModeOrganizer::bossModeStopped);  // the finish waits a frame
  level.h.frames(1);
  EXPECT_TRUE(BossModeOrganizer::bossModeStopped);
  EXPECT_EQ(boss_test::logCount("boss level complete"), 1);

  level.kills(3);
  level.h.seconds(1.0);
  EXPECT_EQ(level.director->WaveNumber, 4);
  EXPECT_EQ(level.director->DeathCount, 3);
  EXPECT_EQ(boss_test::logCount("boss level complete"), 1);
}

TEST(WavesSystem, the_steps_of_a_wave_come_five_game_seconds_apart) {
  BossLevel level(2);
  level.h.frames(1);
  EXPECT_EQ(level.count("Surprise"), 1);
  EXPECT_EQ(level.count("Aircraft"), 0);
  level.h.seconds(4.9);
  EXPECT_EQ(level.count("Aircraft"), 0);
  // A paused game holds the wave.
  eng::Time::setTimeScale(0.0f);
  level.h.seconds(3.0);
  EXPECT_EQ(level.count("Aircraft"), 0);
  eng::Time::setTimeScale(1.0f);
  level.h.seconds(0.2);
  EXPECT_EQ(level.count("Aircraft"), 1);
}

TEST(WavesSystem, a_squad_is_four_foot_soldiers_and_a_rocket_soldier_third) {
  BossLevel level(0);
  level.h.frames(1);
  level.h.seconds(5.1);  // boss index 0: the squad comes at 5 s
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), 4);
  EXPECT_EQ(level.countKind(ScriptableObj::RocketSoldier), 1);
}

TEST(WavesSystem, the_drop_spawns_five_paratroopers_in_real_time_at_the_drop_point_read_at_each_spawn) {
  BossLevel level(0);
  level.h.frames(1);
  eng::Transform& first = level.h.world().create("First Drop").transform();
  eng::Transform& second = level.h.world().create("Second Drop").transform();
  second.setPosition({10, 0, 0});
  eng::Time::setTimeScale(0.0f);
  level.director->abc(&first);
  level.h.seconds(1.6);  // the first at the next frame, the second 1.5 s later
  EXPECT_EQ(level.countKind(ScriptableObj::Paratrooper), 2);
  level.director->HeliCharacterSpawn = &second;
  level.h.seconds(5.0);
  EXPECT_EQ(level.countKind(ScriptableObj::Paratrooper), 5);
  int atSecond = 0;
  for (const eng::Transform* t : level.h.world().findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == "Kind 3" && t->position().x == 10.0f) ++atSecond;
  EXPECT_EQ(atSecond, 3);
  eng::Time::setTimeScale(1.0f);
}

TEST(WavesSystem, the_unload_spawns_six_soldiers_at_z_or_z_less_one_and_nothing_without_a_point) {
  BossLevel level(0);
  level.h.frames(1);
  const int before = level.countKind(ScriptableObj::FootSoldier);
  level.director->GenerateSoldier();  // no unload point yet
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), before);
  eng::Transform& point = level.h.world().create("Truck Door").transform();
  point.setPosition({0, 0, 20});
  level.director->truck(&point);
  level.h.seconds(3.1);
  EXPECT_EQ(level.countKind(ScriptableObj::FootSoldier), before + 6);
  for (const eng::Transform* t : level.h.world().findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == "Kind 2" && t->position().z != 0.0f) {
      EXPECT_TRUE(t->position().z == 20.0f || t->position().z == 19.0f) << t->position().z;
    }
}

}  // namespace

namespace {

TEST(AnimationEvent, spawns_the_vehicles_its_flags_name_on_the_directors_the_scene_holds) {
  boss_test::BossLevel level(0);
  AnimationEvent& cue = level.h.world().create("Cue").addComponent<AnimationEvent>();
  cue.JeepEnable = true;
  cue.MiniTankEnable = true;  // a fixed wave script's spawner: none in this scene
  level.h.frames(1);
  const int before = level.countKind(ScriptableObj::ArmedJeep);
  cue.EnableAiVehical();
  EXPECT_EQ(level.countKind(ScriptableObj::ArmedJeep), before + 1);
  EXPECT_EQ(boss_test::logCount("EnableAiVehical: the scene holds no director for WavesSystem3.vehiclespawnMiniTank"), 1);
  EXPECT_EQ(boss_test::logCount("no director for WavesSystem1.vehiclespawnjeep"), 0);
  cue.disableThis();
  EXPECT_FALSE(cue.gameObject().activeSelf());
}

}  // namespace
