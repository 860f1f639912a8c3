// The boss scene as content builds it: the wave soldiers' gun firing its
// bursts at the player's station, and the world's gravity that an open
// canopy slows coming back to its default when the scene unloads.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/Content.h"
#include "content/scenes/KernelTestScene.h"
#include "content/templates/BossTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/paratroopers/ParachuteController.h"
#include "game/boss/player/Health.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/boss/weapons/VelmontWeaponSystem.h"
#include "game/core/Autoplay.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

// Clears the level statics before choosing level 5, since a reset afterwards would undo the
// choice, and chooses before the load so that the scene starts with it. The destructor clears them
// again because they outlive the world.
struct BossGame {
  eng::test::SimHarness h;
  BossGame() {
    level_test::resetLevelStatics();
    content::registerAll(h.world());
    LevelSelectionHandlerV2::levelSelected = 5;
    h.world().loadScene("Map_v2_ Boss Level");
    h.frames(1);
  }
  ~BossGame() {
    level_test::resetLevelStatics();
    autoplay::clearModes();
  }
};

TEST(BossScene, the_first_squad_fires_bursts_of_rifle_rounds_at_the_station_and_hurts_it) {
  BossGame g;
  eng::World& w = g.h.world();
  const BossModeOrganizer* organizer = BossModeOrganizer::instance.get();
  ASSERT_NE(organizer, nullptr);
  // The organiser holds the health through another type, so the cast also checks that the player
  // carries this Health; a different one gives null and stops the test.
  const auto* health = dynamic_cast<const Health*>(organizer->playerHealth.get());
  ASSERT_NE(health, nullptr);
  // Frame times at which new rounds left, and the soldiers' guns.
  std::vector<float> shots;
  // Rounds already counted. One that stays in flight for several frames is found again on each of
  // them, and must not look like a new shot.
  std::vector<eng::Handle<eng::GameObject>> seen;
  bool rifles = false;
  // Stops after 1800 frames, 30 seconds at 60 a second, or as soon as eight frames with new rounds
  // are recorded.
  for (int frame = 0; frame < 60 * 30 && shots.size() < 8; ++frame) {
    g.h.frames(1);
    for (const AiControllor* soldier : w.findObjectsOfType<AiControllor>())
      rifles = rifles || dynamic_cast<const VelmontShooting::WeaponSystem*>(soldier->Weapon.get());
    bool fresh = false;
    for (const eng::Transform* t : w.findObjectsOfType<eng::Transform>()) {
      if (t->gameObject().name != content::kBossSoldierRound) continue;
      const eng::Handle<eng::GameObject> round(&t->gameObject());
      if (std::find(seen.begin(), seen.end(), round) != seen.end()) continue;
      seen.push_back(round);
      fresh = true;
    }
    // One entry per frame, however many rounds appeared in it, so the list holds firing frames and
    // not rounds. Two soldiers firing together add a single entry.
    if (fresh) shots.push_back(eng::Time::time());
  }
  EXPECT_TRUE(rifles) << "the soldiers carry the enemy gun";
  ASSERT_GE(shots.size(), 2u) << "the squad fired no rounds";
  // Rounds of one burst leave on consecutive frames.
  bool burst = false;
  // The limit is 1.5 frames, 0.025 s: neighbouring frames lie about 0.017 s apart and pass, while
  // a gap of two frames, about 0.033 s, does not. One such pair is enough.
  for (size_t i = 1; i < shots.size(); ++i) burst = burst || shots[i] - shots[i - 1] < 1.5f / 60.0f;
  EXPECT_TRUE(burst);
  // Gives the rounds time to reach the player before the health is read.
  g.h.seconds(5.0);
  EXPECT_LT(health->PlayerHealth, 1500.0f) << "the rounds hurt the player";
}

TEST(BossScene, the_organiser_s_drop_aircraft_flies_the_scene_s_path_and_drops_six_over_its_drop_waypoint) {
  BossGame g;
  eng::World& w = g.h.world();
  BossModeOrganizer* organizer = BossModeOrganizer::instance.get();
  ASSERT_NE(organizer, nullptr);
  // Searches the world afresh on each call, so the counts before and after the drop are both
  // current.
  const auto paratroopers = [&w] {
    std::vector<const eng::GameObject*> out;
    for (const AiControllor* soldier : w.findObjectsOfType<AiControllor>())
      if (soldier->gameObject().name == content::kBossParatrooperTemplate) out.push_back(&soldier->gameObject());
    return out;
  };
  eng::Transform& at = w.create("Somewhere").transform();
  // Two copies, made one after the other, both fly the one path of the scene.
  organizer->generateParashootDropAircraft(&at);
  g.h.seconds(1.0);
  organizer->generateParashootDropAircraft(&at);
  g.h.seconds(0.5);
  // The first aircraft has flown 1.5 s and the second 0.5 s, so neither may have dropped anyone.
  EXPECT_EQ(paratroopers().size(), 0u) << "nothing is dropped before the drop waypoint";
  // Brings the flights to 5.2 s and 4.2 s, past the drop for both: two aircraft with six each make
  // the twelve expected below.
  g.h.seconds(3.7);
  const std::vector<const eng::GameObject*> dropped = paratroopers();
  ASSERT_EQ(dropped.size(), 12u);
  // Over the middle of the field, drifting apart as they come down.
  for (const eng::GameObject* o : dropped) EXPECT_NEAR(o->transform().position().z, 28.0f, 12.0f);
  g.h.seconds(10.0);
  // Ten seconds after the drop check neither aircraft may be left, as the search by name would
  // find either one.
  EXPECT_EQ(w.find(content::kDropAircraftTemplate), nullptr) << "the aircraft leaves after its flight";
}

TEST(BossScene, a_paratrooper_lands_on_its_canopy_and_the_gravity_it_set_is_back_to_its_default_once_the_scene_unloads) {
  BossGame g;
  eng::World& w = g.h.world();
  // Starts 30 units up, so there is time to see the canopy open and the descent before the
  // landing.
  eng::GameObject* para = w.instantiate(content::kBossParatrooperTemplate, {0, 30, 30}, eng::kIdentity);
  ASSERT_NE(para, nullptr);
  para->setActive(true);
  const AiControllor* soldier = para->getComponent<AiControllor>();
  const ParachuteController* canopy = para->getComponentInChildren<ParachuteController>();
  ASSERT_NE(canopy, nullptr);
  g.h.seconds(1.5);
  ASSERT_TRUE(canopy->opened);
  // The open canopy changes the gravity of the whole world, not just this soldier's fall, which is
  // why it has to be restored later.
  EXPECT_EQ(eng::Physics::gravity(), eng::Vec3(0, -3.5f, 0));
  EXPECT_TRUE(soldier->isParashotEnemy) << "still in the air";
  // 9.5 s after the start the soldier must be down. Landing passes it from physics to navigation:
  // the body turns kinematic and the agent is enabled.
  g.h.seconds(8.0);
  EXPECT_FALSE(soldier->isParashotEnemy) << "landed on the ground";
  EXPECT_TRUE(para->getComponent<eng::Rigidbody>()->isKinematic());
  EXPECT_TRUE(para->getComponent<eng::NavMeshAgent>()->enabled());
  // Searches again from the soldier instead of using the earlier canopy pointer, whose object is
  // expected to be gone.
  EXPECT_EQ(para->getComponentInChildren<ParachuteController>(true), nullptr) << "the canopy was cut loose and removed";
  // Gravity is not kept by the scene, so loading another one shows whether the unload put it back.
  w.loadScene(content::kKernelTestScene);
  g.h.frames(2);
  EXPECT_EQ(eng::Physics::gravity(), eng::Physics::kDefaultGravity);
}

}  // namespace
