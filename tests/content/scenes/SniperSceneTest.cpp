// The sniper scene as content builds it: the 14 level roots with their
// chained objectives, records, briefings and challenge lists.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/scenes/SniperScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Autoplay.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/sniper/SniperModeOrganizer.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(SniperScene, fourteen_level_roots_hold_chained_objectives_ending_in_the_last) {
  eng::test::SimHarness h;
  // Reset before the mode and level are chosen, as a later reset would undo them. Both are set
  // before the load because the organiser picks the level root from them.
  level_test::resetLevelStatics();
  content::registerAll(h.world());
  LevelSelectionHandlerV2::modeSelected = 3;
  LevelSelectionHandlerV2::levelSelected = 4;
  h.world().loadScene(content::kSniperScene);
  h.frames(3);

  const SniperModeManager* manager = SniperModeManager::instance.get();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->storyModeLevels.size(), 14u);
  ASSERT_EQ(manager->initialBreifingText.size(), 14u);
  EXPECT_EQ(manager->actionBulletPrefebs.size(), 2u);
  // The bullets are held as template names, so a misspelt one would only show when it is needed;
  // each must be registered with the world.
  for (const std::string& name : manager->actionBulletPrefebs) EXPECT_TRUE(h.world().hasTemplate(name)) << name;
  // The shared instance is typed as the general organiser, so the cast also proves that this scene
  // has the sniper one.
  const auto* organizer = dynamic_cast<const SniperModeOrganizer*>(LevelsOrganizer::instance.get());
  ASSERT_NE(organizer, nullptr);
  ASSERT_EQ(organizer->levelsDataStoryMode.size(), 14u);

  // Only level 4's root is left once the organiser has chosen.
  for (size_t i = 0; i < manager->storyModeLevels.size(); ++i)
    EXPECT_EQ(static_cast<bool>(manager->storyModeLevels[i]), i == 3) << "root " << i + 1;
  // Index 3 is level 4. The chosen root still exists but is switched off at this point.
  const eng::GameObject* root = manager->storyModeLevels[3].get();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(root->getComponent<ChallengesContainer>()->challenges.empty());

  int objectives = 0;
  const ObjectiveController* first = nullptr;
  for (eng::Transform* child : root->transform().children())
    if (const ObjectiveController* o = child->gameObject().getComponent<ObjectiveController>()) {
      // Set before the comparison below, so the first objective found compares equal to itself and
      // must be active, while later ones must be off.
      if (!first) first = o;
      ++objectives;
      EXPECT_EQ(child->gameObject().activeSelf(), o == first) << child->gameObject().name;
      const eng::GameObject* cutScene = o->preGamePlayAnimation.get();
      ASSERT_NE(cutScene, nullptr);
      EXPECT_FALSE(cutScene->getComponent<PreGamePlayAnimationControler>()->breifingText.empty());
      EXPECT_TRUE(o->playerInitPositionAndRotation);
    }
  // Exactly two objectives, so the links checked below cover the whole chain: the first leads to
  // the next, which is marked last and leads nowhere.
  ASSERT_EQ(objectives, 2);
  const eng::GameObject* next = first->NextObjective.get();
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(first->isLastObjective);
  EXPECT_TRUE(next->getComponent<ObjectiveController>()->isLastObjective);
  EXPECT_FALSE(next->getComponent<ObjectiveController>()->NextObjective);
  // The reward sits in the organiser's own list, at the same index 3 as the level's root.
  EXPECT_EQ(organizer->levelsDataStoryMode[3].levelReward, 1600);
  // There is no fixture in this test, so the modes and statics, which outlive the harness, are
  // cleared by hand.
  autoplay::clearModes();
  level_test::resetLevelStatics();
}

}  // namespace
