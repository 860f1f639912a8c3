/*
 * Runs one soldier through a table of match mode, device tier and tag, and checks which fill
 * material its outline ends up with, or that it stays off. Each case sets the static mode and tier
 * first, builds the soldier in a fresh world, runs one frame and then reads the outline back.
 */
#include "game/level/tdm/TeamOutline.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

struct Case {
  int mode, tier;
  const char* tag;
  const char* fill;  ///< null: the outline stays off
};

TEST(TeamOutline, each_side_gets_its_own_fill_in_a_match_and_weak_devices_none) {
  // In mode 2 the tag picks the fill, in mode 1 a player gets the plain one, and tier 2 gets none.
  for (const Case c : {Case{2, 4, "Player", TeamOutline::kTeamMateFill}, Case{2, 4, "Untagged", TeamOutline::kEnemyFill},
                       Case{1, 4, "Player", TeamOutline::kFill}, Case{2, 2, "Player", nullptr}}) {
    level_test::resetLevelStatics();
    LevelSelectionHandlerV2::modeSelected = c.mode;
    deviceinfo::deviceLevel = c.tier;
    eng::test::SimHarness h;
    eng::Outline* built = nullptr;
    {
      // As a template builds it: the fields are set before anything wakes.
      eng::World::BuildScope scope(h.world());
      eng::GameObject& soldier = h.world().create("Soldier");
      soldier.tag = c.tag;
      built = &soldier.addComponent<eng::Outline>();
      // Starts off, so an enabled outline after the frame is the component's doing.
      built->setEnabled(false);
      soldier.addComponent<TeamOutline>();
    }
    h.frames(1);
    eng::Outline& outline = *built;
    EXPECT_EQ(outline.enabled(), c.fill != nullptr) << c.mode << " " << c.tier << " " << c.tag;
    if (c.fill) {
      ASSERT_TRUE(outline.fillMaterial);
      EXPECT_EQ(outline.fillMaterial->name, c.fill);
      EXPECT_EQ(outline.maskMaterial->name, TeamOutline::kMask);
    }
  }
  level_test::resetLevelStatics();
  // The tier is static and outlives each harness, so the last case's 2 would carry over.
  deviceinfo::deviceLevel = 0;
}

}  // namespace
