/*
 * Checks the soldier and bullet templates of the levels on live instances: how the soldier's parts
 * are laid out and wired, and how its bullet behaves on reaching a wall. The last test turns to
 * the player rig, which must carry the target component that makes it an enemy of the soldiers'
 * team.
 */
#include "content/templates/SoldierTemplate.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/BulletScript.h"
#include "game/level/soldiers/GunScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/level/soldiers/TargetScript.h"
#include "tests/support/SimHarness.h"

namespace {

TEST(SoldierTemplate, a_soldier_has_five_hit_boxes_on_layer_0_tagged_for_the_weapons_with_one_head) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  content::defineSoldierTemplates(w);
  eng::GameObject* s = w.instantiate(content::kSoldierTemplate, {0, 0, 0}, eng::kIdentity);
  ASSERT_NE(s, nullptr);
  const auto boxes = s->getComponentsInChildren<Marlowen::HitBox>();
  ASSERT_EQ(boxes.size(), 5u);
  int heads = 0;
  for (const Marlowen::HitBox* b : boxes) {
    heads += b->isHead ? 1 : 0;
    EXPECT_EQ(b->gameObject().layer(), 0);
    EXPECT_EQ(b->gameObject().tag, "HitBox");
    EXPECT_NE(b->getComponent<eng::Collider>(), nullptr);
    // Searching upwards from a box must end at the health on the soldier's root, so a hit on
    // whichever part counts against the same health.
    EXPECT_EQ(b->gameObject().getComponentInParent<Marlowen::HealthScript>(), s->getComponent<Marlowen::HealthScript>());
  }
  EXPECT_EQ(heads, 1);
  // These are looked up by name from the root, the bar by a path through its parent, so renaming
  // or moving a part breaks the lookup.
  for (const char* part : {"Eye", "Target Point", "Muzzle", "Kill Cam Target", "Health Bar/Bar", "Body"})
    EXPECT_NE(s->transform().find(part), nullptr) << part;
  EXPECT_NE(s->getComponent<Marlowen::BaseScript>(), nullptr);
  EXPECT_NE(s->getComponent<Marlowen::TargetScript>(), nullptr);
  EXPECT_EQ(s->getComponent<Marlowen::GunScript>()->bulletObject, content::kSoldierBullet);
}

TEST(SoldierTemplate, its_bullet_flies_and_stops_at_what_it_hits) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  content::defineSoldierTemplates(w);
  {
    // The scope holds the wall back until its position and collider size are set.
    eng::World::BuildScope scope(w);
    eng::GameObject& wall = w.create("Wall");
    wall.transform().setPosition({0, 0, 30});
    wall.addComponent<eng::BoxCollider>().setSize({4, 4, 0.5f});
  }
  eng::GameObject* b = w.instantiate(content::kSoldierBullet, {0, 0, 0}, eng::kIdentity);
  ASSERT_NE(b, nullptr);
  // The handle can be tested after the frames have run, so a bullet destroyed on impact would fail
  // the next check instead of leaving a dangling pointer.
  eng::Handle<eng::GameObject> bullet = b;
  h.frames(3);
  ASSERT_TRUE(bullet);
  // The wall is 0.5 thick and centred at z 30, so its near face is at 29.75; the bullet must rest
  // there, not past it.
  EXPECT_NEAR(bullet->transform().position().z, 29.75f, 0.05f);
  // The object stays while its script is switched off, which is what ends the flight.
  EXPECT_FALSE(bullet->getComponent<Marlowen::BulletScript>()->enabled());
}

}  // namespace

#include "content/templates/PlayerRig.h"

namespace {

TEST(PlayerRigAwareness, the_player_rig_is_a_team_0_target_the_soldiers_fight) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  w.defineTemplate(content::kPlayerRigTemplate, content::buildPlayerRig);
  eng::GameObject* rig = w.instantiate(content::kPlayerRigTemplate, {0, 0, 0}, eng::kIdentity);
  ASSERT_NE(rig, nullptr);
  // The target component sits on this child, not on the root of the rig.
  eng::Transform* body = rig->transform().find("FPS Player");
  ASSERT_NE(body, nullptr);
  const Marlowen::TargetScript* awareness = body->gameObject().getComponent<Marlowen::TargetScript>();
  ASSERT_NE(awareness, nullptr);
  EXPECT_EQ(awareness->myTeamID, 0);
  // The list must hold team 1 and nothing else; the player's own team 0 is not in it.
  EXPECT_EQ(awareness->enemyTeamsIDs, std::vector<int>{1});
}

}  // namespace
