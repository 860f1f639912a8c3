// Objects placed for the soldiers: an offered dynamic object, a table
// pushed over into cover, a crowd raising a combatant's priority, a barrel.

#include "game/level/soldiers/DynamicObjectScript.h"

#include <gtest/gtest.h>

#include "game/level/soldiers/AdjustPriorityScript.h"
#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/ExplosiveBarrelScript.h"
#include "game/level/soldiers/SoundMaker.h"
#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

struct Alone : soldier_test::Field {
  Alone() : Field({-30, 0, -30}) {
    player->hitPoints = 100000.0f;
    playerAwareness->targetPriority = -1.0f;
    controller->UpdateAllEnemiesEnemyLists();
  }
  Soldier& idle(eng::Vec3 at) {
    return soldier({.at = at, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false},
                   [](Soldier& s) { s.awareness->canAcceptDynamicObjectRequests = true; });
  }
};

TEST(DynamicObjectScript, the_object_is_offered_to_a_soldier_in_reach_and_then_closes) {
  Alone f;
  Soldier& s = f.idle({10, 0, 10});
  Marlowen::DynamicObjectScript* offer = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Door");
    o.transform().setPosition({12, 0, 12});
    offer = &o.addComponent<Marlowen::DynamicObjectScript>();
    offer->dynamicObjectTransform = &o.transform();
    offer->teamsToAlert = {1};
  }
  f.h.seconds(0.9);
  EXPECT_TRUE(offer->currentlyEnabled) << "the first offer waits timeBetweenChecks";
  f.h.seconds(0.2);
  EXPECT_FALSE(offer->currentlyEnabled);
  EXPECT_NE(dynamic_cast<Marlowen::DynamicObject*>(s.current()), nullptr) << "the soldier goes to use it";
}

TEST(DynamicObjectScript, without_an_object_it_says_so_and_offers_nothing) {
  Alone f;
  f.idle({10, 0, 10});
  {
    eng::World::BuildScope scope(f.world);
    f.world.create("Door").addComponent<Marlowen::DynamicObjectScript>().teamsToAlert = {1};
  }
  f.h.seconds(2.0);
  EXPECT_TRUE(f.h.logged("No Dynamic Object Transform found!  Please assign it in the inspector!"));
}

TEST(DynamicObjectAddForceScript, a_used_table_tips_over_and_becomes_cover_a_second_later) {
  Alone f;
  eng::Rigidbody* body = nullptr;
  Marlowen::CoverNodeScript* node = nullptr;
  Marlowen::DynamicObjectAddForceScript* table = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& t = player_test::box(f.world, "Table", {0, 0.5f, 10}, {1.5f, 0.8f, 0.8f});
    body = &t.addComponent<eng::Rigidbody>();
    body->setKinematic(true);
    table = &t.addComponent<Marlowen::DynamicObjectAddForceScript>();
    table->rigidBodyToAddForceTo = body;
    table->forceToAdd = 30.0f;
    table->shouldResetKinematic = true;
    table->timeUntilIsKinematicAgain = 2.0f;
    eng::GameObject& n = f.world.create("Table Cover");
    n.transform().setPosition({0, 0.3f, 11});
    node = &n.addComponent<Marlowen::CoverNodeScript>();
    node->setEnabled(false);
    table->coverNodeToActivate = node;
  }
  f.h.frames(1);
  table->gameObject().sendMessage("UseDynamicObject");
  EXPECT_FALSE(body->isKinematic());
  f.h.seconds(0.5);
  EXPECT_GT(eng::math::magnitude(body->velocity()), 0.1f);
  EXPECT_FALSE(node->enabled());
  f.h.seconds(0.6);
  EXPECT_TRUE(node->enabled());
  f.h.seconds(1.0);
  EXPECT_TRUE(body->isKinematic());
}

TEST(AdjustPriorityScript, each_combatant_nearby_raises_the_priority_from_minus_one) {
  Alone f;
  Soldier& watched = f.idle({0, 0, 10});
  f.idle({3, 0, 10});
  f.idle({0, 0, 14});
  f.idle({25, 0, 25});  // out of reach
  Marlowen::AdjustPriorityScript* adjust = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Priority");
    o.transform().setPosition({0, 0, 10});
    adjust = &o.addComponent<Marlowen::AdjustPriorityScript>();
    adjust->teamNumbersToLookFor = {1};
    adjust->radiusToIncreasePriority = 6.0f;
    adjust->amountToIncreasePerTargetFound = 0.75f;
    adjust->targetScript = watched.awareness;
  }
  f.h.seconds(1.1);
  EXPECT_FLOAT_EQ(adjust->newPriority, -1.0f + 3 * 0.75f) << "itself and two neighbours";
  EXPECT_FLOAT_EQ(watched.awareness->targetPriority, adjust->newPriority);
  adjust->teamNumbersToLookFor = {0};
  f.h.seconds(1.0);
  EXPECT_FLOAT_EQ(watched.awareness->targetPriority, -1.0f) << "no combatant of those teams nearby hides it";
}

TEST(ExplosiveBarrelScript, a_barrel_below_zero_detonates_once_where_it_stands) {
  Alone f;
  eng::Handle<Marlowen::ExplosiveBarrelScript> barrel;
  auto blasts = std::make_shared<int>(0);
  f.world.defineTemplate("Test Barrel Blast", [blasts](eng::World& w) -> eng::GameObject& {
    ++*blasts;
    return w.create("Test Barrel Blast");
  });
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Barrel");
    o.transform().setPosition({4, 0, 4});
    barrel = &o.addComponent<Marlowen::ExplosiveBarrelScript>();
    barrel->explosion = "Test Barrel Blast";
  }
  f.h.frames(1);
  barrel->gameObject().sendMessage("Damage", 10.0f);
  EXPECT_EQ(*blasts, 0) << "at 0 it holds";
  barrel->gameObject().sendMessage("SingleHitBoxDamage", 1.0f);
  barrel->Damage(5.0f);
  EXPECT_EQ(*blasts, 1);
  f.h.frames(1);
  EXPECT_FALSE(barrel) << "the barrel is gone";
}

TEST(SoundMaker, the_soldiers_of_its_teams_within_its_radius_go_to_look) {
  Alone f;
  Soldier& near = f.idle({5, 0, 5});
  Soldier& far = f.idle({25, 0, 25});
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Noise");
    o.transform().setPosition({0, 0, 0});
    Marlowen::SoundMaker& noise = o.addComponent<Marlowen::SoundMaker>();
    noise.radius = 15.0f;
    noise.teamsThatShouldHear = {1};
  }
  f.h.seconds(0.5);
  EXPECT_NE(dynamic_cast<Marlowen::InvestigateSound*>(near.current()), nullptr);
  EXPECT_EQ(dynamic_cast<Marlowen::InvestigateSound*>(far.current()), nullptr);
}

}  // namespace
