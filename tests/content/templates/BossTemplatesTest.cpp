// The boss level's enemy templates: the kills each unit of the waves stands
// for, and the checks of their tuning table.

#include "content/templates/BossTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/boss/enemies/HeliTargets.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/paratroopers/DemoController.h"
#include "game/boss/paratroopers/parashot_Enemy_Aircraft.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WaveSchedule.h"
#include "game/boss/weapons/TankWeaponLauncher.h"
#include "game/boss/weapons/VelmontWeaponSystem.h"
#include "tests/support/SimHarness.h"

namespace {

using wave_schedule::Unit;
using wave_schedule::killsOf;

// Compares two separate sources: the crew counts carried by the instantiated templates and the
// kill counts the wave schedule gives for each unit. Changing one without the other would leave a
// wave's target out of step with the enemies it sends.
TEST(BossTemplates, each_unit_of_the_waves_stands_for_the_kills_the_wave_targets_count) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  const std::shared_ptr<const ScriptableObj> table = content::defineBossTemplates(w);
  // ASSERT_NE can only be used in a function returning void, so a missing template is recorded
  // here with EXPECT_NE and its name; callers still receive the null pointer.
  const auto make = [&](const std::string& name) {
    eng::GameObject* o = w.instantiate(name, {0, 0, 0}, eng::kIdentity);
    EXPECT_NE(o, nullptr) << name;
    return o;
  };
  // A squad: four foot soldiers and a rocket soldier, each one kill.
  int squad = 0;
  // The repeated kinds are meant: each entry is one soldier to instantiate and count, which gives
  // the five that the squad must stand for.
  for (int kind : {ScriptableObj::FootSoldier, ScriptableObj::FootSoldier, ScriptableObj::RocketSoldier,
                   ScriptableObj::FootSoldier, ScriptableObj::FootSoldier}) {
    eng::GameObject* o = make(table->templateOf(kind));
    ASSERT_NE(o->getComponent<AiControllor>(), nullptr);
    EXPECT_EQ(o->tag, "Enemy");
    EXPECT_EQ(o->layer(), 0) << "the first-person weapon hits soldiers on layer 0";
    ++squad;
  }
  EXPECT_EQ(squad, killsOf(Unit::Squad));
  // The drop aircraft drops paratroopers, each one kill, who come down on
  // their parachute rigs.
  EXPECT_EQ(parashot_Enemy_Aircraft::kDropCount, killsOf(Unit::DropAircraft));
  // The paratrooper uses the same controller as the foot soldiers, told apart by its flag and by
  // the parachute controller that has to be linked to it.
  const AiControllor* para = make(table->templateOf(ScriptableObj::Paratrooper))->getComponent<AiControllor>();
  ASSERT_NE(para, nullptr);
  EXPECT_TRUE(para->isParashotEnemy);
  EXPECT_NE(para->demoController.get(), nullptr);
  // The carriers and vehicles report their crews.
  const Helli_With_Enemies* surprise =
      make(content::kSurpriseHelicopterTemplate)->getComponentInChildren<Helli_With_Enemies>(true);
  // This helicopter is fetched by its own template name instead of a kind from the table, and its
  // crew count may sit on a child, whereas the units below carry theirs on the root object.
  ASSERT_NE(surprise, nullptr);
  EXPECT_EQ(surprise->enemiesContain, killsOf(Unit::SurpriseHeli));
  const auto* heli = make(table->templateOf(ScriptableObj::DropHelicopter))->getComponent<Helli_Parashot_Enemy>();
  ASSERT_NE(heli, nullptr);
  EXPECT_EQ(heli->enemiesContain, killsOf(Unit::DropHelicopter));
  const auto* fire = make(table->templateOf(ScriptableObj::FireHelicopter))->getComponent<Helli_Fire>();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->enemiesContain, killsOf(Unit::FireHelicopter));
  const auto* jeep = make(table->templateOf(ScriptableObj::ArmedJeep))->getComponent<JeepShot>();
  ASSERT_NE(jeep, nullptr);
  EXPECT_EQ(jeep->enemiesContain, killsOf(Unit::Jeep));
  // A wave tank always reports one.
  EXPECT_NE(make(table->templateOf(ScriptableObj::Tank))->getComponent<Level_4Tank>(), nullptr);
  // The tank is checked only for its component, with no crew field to read, so its kill count is
  // compared with a literal.
  EXPECT_EQ(killsOf(Unit::Tank), 1);
}

TEST(BossTemplates, the_soldiers_carry_the_enemy_gun_aimed_at_the_player_the_rocket_soldier_its_bazooka) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  const std::shared_ptr<const ScriptableObj> table = content::defineBossTemplates(w);
  for (int kind : {ScriptableObj::FootSoldier, ScriptableObj::RocketSoldier, ScriptableObj::Paratrooper}) {
    const eng::GameObject* soldier = w.instantiate(table->templateOf(kind), {0, 0, 0}, eng::kIdentity);
    ASSERT_NE(soldier, nullptr);
    const auto* gun = soldier->getComponent<VelmontShooting::WeaponSystem>();
    ASSERT_NE(gun, nullptr) << kind;
    // Compares addresses: the controller must hold the gun on its own soldier, not merely a gun of
    // the same type.
    EXPECT_EQ(soldier->getComponent<AiControllor>()->Weapon.get(), gun);
    // The whole list is compared, so an additional tag would fail as well as a missing one.
    EXPECT_EQ(gun->TargetTag, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(gun->bulletPrefab, content::kBossSoldierRound);
    // True for the rocket soldier and false for the other two kinds, so a bazooka flag on a foot
    // soldier or paratrooper fails too.
    EXPECT_EQ(gun->bazookaMan, kind == ScriptableObj::RocketSoldier);
    if (gun->bazookaMan) {
      ASSERT_NE(gun->weaponLauncher.get(), nullptr);
      // The launcher keeps a tag list of its own, which has to agree with the gun's or the rockets
      // would look for other targets than the bullets.
      EXPECT_EQ(gun->weaponLauncher->TargetTag, gun->TargetTag);
    }
  }
}

TEST(BossTemplates, a_bad_tuning_table_names_the_file_the_record_and_the_field) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qm_boss_enemies_bad.json";
  // The bad table is made from the shipped one with a single value changed, so the error can only
  // be about that value.
  std::ifstream in(std::string(QM_CONTENT_DIR) + "/data/boss_enemies.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // If the shipped value or its spacing changes, the test stops here; without this, replace would
  // be called with npos and throw.
  ASSERT_NE(text.find("\"coverTime\": 10"), std::string::npos);
  // 15 is the length of the text searched for, quotes, colon, space and both digits included; it
  // must change along with that text.
  text.replace(text.find("\"coverTime\": 10"), 15, "\"coverTime\": 2");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << text;
  const content::BossTuningLoad load = content::loadBossTuning(file.string());
  // Removed before the checks, so a failing one does not leave the file behind. The error text is
  // already held in the result.
  std::filesystem::remove(file);
  EXPECT_EQ(load.tuning, nullptr);
  EXPECT_NE(load.error.find(file.string()), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("soldier"), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("coverTime"), std::string::npos) << load.error;
  // The untouched table still loads, which pins the failure above on the changed value.
  EXPECT_TRUE(content::loadBossTuning(std::string(QM_CONTENT_DIR) + "/data/boss_enemies.json").tuning);
}

}  // namespace
