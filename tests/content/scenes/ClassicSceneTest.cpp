// The level entry as content builds it: the game's build list, the classic
// level table (checked as it loads), the classic scene's records, and the
// gameplay template's authored choices.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/ClassicLevelTable.h"
#include "content/templates/GamePlayTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Autoplay.h"
#include "engine/physics/Physics.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

// Registers the content but loads no scene. Tests choose mode and level after building this,
// because the constructor resets those statics, and before loading, so that the scene sees the
// choice.
struct Game {
  eng::test::SimHarness h;
  Game() {
    level_test::resetLevelStatics();
    content::registerAll(h.world());
  }
  ~Game() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
  }
};

TEST(BuildList, the_game_s_scenes_stand_at_their_build_indices) {
  Game g;
  const eng::BuildList& list = g.h.world().buildList();
  const char* names[] = {"Consent",        "Splash",         "Main Menu",      "Guns And Inapps",
                         "GamePlayData Loading Scene",       "Map_v2_",        "TDM Map 1",
                         "TDM Map 2",      "TDM Map 3",      "TDM Map 4",      "Story and Sniper mode",
                         "Ads Scene",      "Map_v2_ Boss Level"};
  // The thirteen names fill indices 0 to 12 in this order. Code that loads by number depends on
  // it, so a scene put in between would shift those after it.
  for (int i = 0; i < 13; ++i) {
    ASSERT_NE(list.byIndex(i), nullptr) << i;
    EXPECT_EQ(list.byIndex(i)->name, names[i]) << i;
  }
  for (const char* test : {"Kernel Test", "Player Test", "Firing Range"}) {
    ASSERT_NE(list.byName(test), nullptr) << test;
    // Test scenes come after the game's own and so cannot move a game index.
    EXPECT_GT(list.byName(test)->index, 12) << test;
  }
}

TEST(ClassicLevelTable, a_bad_record_stops_the_load_naming_the_file_the_level_and_the_field) {
  const std::string head = R"({"about": "test", "levels": [)";
  // Builds a table of 60 levels in which only the second record varies. Level 1 and levels 3 to 60
  // are fixed, with every fifth a boss record that holds just its number and the flag, so an error
  // can only come from the record passed in.
  auto tableWith = [&](const std::string& second) {
    std::string levels = R"({"level": 1, "reward": 500, "enemies": 4, "randomStart": false, "startIndex": 0, "spawns": "a", "intro": 0},)";
    levels += second;
    for (int n = 3; n <= 60; ++n) {
      levels += ",";
      if (n % 5 == 0)
        levels += R"({"level": )" + std::to_string(n) + R"(, "boss": true})";
      else
        levels += R"({"level": )" + std::to_string(n) +
                  R"(, "reward": 500, "enemies": 4, "randomStart": true, "startIndex": 0, "spawns": "a", "intro": 1})";
    }
    return head + levels + "]}";
  };
  const std::string good =
      R"({"level": 2, "reward": 500, "enemies": 4, "randomStart": false, "startIndex": 0, "spawns": "a", "intro": 0})";
  // The control: with a good second record the whole table parses, so each refusal below is due to
  // the record under test.
  ASSERT_TRUE(content::ClassicLevelTable::parse(tableWith(good), "t.json").table);

  struct Case {
    std::string record;
    const char* field;
  };
  // Each record breaks one rule: no enemies, an intro of 4, a number that does not fit its place,
  // and a misspelt key. The last must be reported under the key as written, "spawn".
  for (const Case& c : {Case{R"({"level": 2, "reward": 500, "enemies": 0, "randomStart": false, "startIndex": 0, "spawns": "a", "intro": 0})", "enemies"},
                        Case{R"({"level": 2, "reward": 500, "enemies": 4, "randomStart": false, "startIndex": 0, "spawns": "a", "intro": 4})", "intro"},
                        Case{R"({"level": 3, "reward": 500, "enemies": 4, "randomStart": false, "startIndex": 0, "spawns": "a", "intro": 0})", "level"},
                        Case{R"({"level": 2, "reward": 500, "enemies": 4, "randomStart": false, "startIndex": 0, "spawn": "a", "intro": 0})", "spawn"}}) {
    const content::ClassicLevelTableLoad load = content::ClassicLevelTable::parse(tableWith(c.record), "t.json");
    EXPECT_FALSE(load.table) << c.field;
    EXPECT_NE(load.error.find("t.json"), std::string::npos) << load.error;
    // The level is named by its place in the table: the record that calls itself 3 is still
    // reported as level 2.
    EXPECT_NE(load.error.find("level 2"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
  }
}

TEST(ClassicScene, holds_a_record_per_level_with_empty_boss_slots_and_start_and_spawn_points) {
  Game g;
  // An ordinary level, not a multiple of five, chosen before the load.
  LevelSelectionHandlerV2::levelSelected = 4;
  g.h.world().loadScene("Map_v2_");
  g.h.frames(1);
  const LevelsOrganizer* organizer = LevelsOrganizer::instance.get();
  ASSERT_NE(organizer, nullptr);
  ASSERT_EQ(organizer->levelsData.size(), 60u);
  for (size_t i = 0; i < 60; ++i) {
    const LevelsOrganizer::LevelsData& r = organizer->levelsData[i];
    // The index starts at 0, so i = 4 is level 5, the first boss slot. Such a slot has no start
    // positions, and the checks below do not apply to it.
    if ((i + 1) % 5 == 0) {
      EXPECT_TRUE(r.playerPositions.empty()) << "boss level " << i + 1;
      continue;
    }
    EXPECT_GT(r.levelReward, 0) << i + 1;
    EXPECT_GT(r.totalEnemies, 0) << i + 1;
    EXPECT_EQ(r.playerPositions.size(), 3u) << i + 1;
    // Stops the test here because the next line reads the first spawn point.
    ASSERT_FALSE(r.aISpawnPoints.empty());
    EXPECT_FALSE(r.aISpawnPoints[0]->children().empty()) << i + 1;
    ASSERT_TRUE(r.startCutSceneCam) << i + 1;
  }
  EXPECT_FALSE(g.h.world().findAllWithTag("Cover").empty());
}

TEST(ClassicScene, each_cover_node_fires_from_beside_its_cover_where_the_south_gate_is_in_sight) {
  Game g;
  LevelSelectionHandlerV2::modeSelected = 1;
  LevelSelectionHandlerV2::levelSelected = 1;
  g.h.world().loadScene("Map_v2_");
  g.h.frames(3);  // the nodes take their points when they start
  const std::vector<eng::GameObject*> covers = g.h.world().findAllWithTag("Cover");
  ASSERT_EQ(covers.size(), 11u);
  int seeingTheGate = 0;
  for (const eng::GameObject* o : covers) {
    const Marlowen::CoverNodeScript* node = o->getComponent<Marlowen::CoverNodeScript>();
    ASSERT_NE(node, nullptr) << o->name;
    const eng::Vec3 fire = node->GetSightNodePosition();
    const eng::Vec3 hide = node->GetPosition();
    // Measured on the ground plane, so a difference in height between the two points cannot pass
    // for a step aside. It must be above 0.5 and below 9.5.
    const float step = std::hypot(fire.x - hide.x, fire.z - hide.z);
    EXPECT_GT(step, 0.5f) << o->name << " fires from its hiding place";
    EXPECT_LT(step, 9.5f) << o->name << " fires from far off its cover (the end of the longest wall)";
    // From the firing point a soldier's eye sees the south gate's eye.
    const eng::Vec3 eye(fire.x, 1.7f, fire.z), gate(0, 1.7f, -36);
    eng::RaycastHit hit;
    // The ray ends at the gate, so nothing behind it counts, and triggers are ignored because they
    // do not block sight. No hit means the gate is seen.
    if (!eng::Physics::raycast(eye, eng::math::normalized(gate - eye), hit, eng::math::distance(eye, gate),
                               eng::kDefaultRaycastLayers, eng::QueryTriggerInteraction::Ignore))
      ++seeingTheGate;
  }
  // Six of the eleven nodes is just over half; the others may have the gate hidden from them.
  EXPECT_GE(seeingTheGate, 6) << "most firing points see the gate the player enters by";
}

TEST(GamePlayTemplate, a_copy_is_off_and_its_hub_lets_body_shots_hurt_and_bounds_the_mode) {
  // Mode 1 must give 60 levels and mode 3 must give 20. Each pass has a fresh fixture, and the
  // mode is set before the template is copied because the size of the hub's level list follows
  // from it.
  for (auto [mode, levels] : {std::pair{1, 60}, {3, 20}}) {
    Game g;
    LevelSelectionHandlerV2::modeSelected = mode;
    eng::GameObject* copy = g.h.world().instantiate(content::kGamePlayTemplate);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    // The copy is switched off, so the search is told to include inactive objects.
    const AccessibleObjectsHandler* hub = copy->getComponentInChildren<AccessibleObjectsHandler>(true);
    ASSERT_NE(hub, nullptr);
    // With this flag on, body shots would not hurt the enemy, so the template must leave it off.
    EXPECT_FALSE(hub->enemyHealthUneffectedCheck);
    EXPECT_EQ(hub->levelsData.soldiersCount.size(), static_cast<size_t>(levels));
    EXPECT_TRUE(hub->playerData.mainCamera);
    EXPECT_TRUE(hub->uIPanels.gameplayUIPanel);
    EXPECT_NE(hub->hudSwitchObject(), nullptr);
  }
}

}  // namespace
