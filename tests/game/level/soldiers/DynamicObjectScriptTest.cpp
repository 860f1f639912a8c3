// Objects placed for the soldiers to use: an offered dynamic object and a
// table pushed over into cover.

#include "game/level/soldiers/DynamicObjectScript.h"

#include <gtest/gtest.h>

#include "game/level/soldiers/CoverNodeScript.h"
#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using soldier_test::Soldier;

using soldier_test::Alone;

// The door is about 2.8 m from the soldier and alerts team 1. The offer is still open at 0.9 s and
// closed at 1.1 s, so the first check falls about a second in.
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
  // The type of the soldier's current behaviour shows that the offer was taken up, not merely
  // closed.
  EXPECT_NE(dynamic_cast<Marlowen::DynamicObject*>(s.current()), nullptr) << "the soldier goes to use it";
}

TEST(DynamicObjectScript, without_an_object_it_says_so_and_offers_nothing) {
  Alone f;
  f.idle({10, 0, 10});
  {
    // dynamicObjectTransform is left unset here, and two seconds is long enough for the first
    // check to come round and log the message.
    eng::World::BuildScope scope(f.world);
    f.world.create("Door").addComponent<Marlowen::DynamicObjectScript>().teamsToAlert = {1};
  }
  f.h.seconds(2.0);
  EXPECT_TRUE(f.h.logged("No Dynamic Object Transform found!  Please assign it in the inspector!"));
}

// Three moments are sampled after use: at 0.5 s the table moves and gives no cover, at 1.1 s the
// cover node is on, and at 2.1 s the body is kinematic again, just past the 2 s set below.
TEST(DynamicObjectAddForceScript, a_used_table_tips_over_and_becomes_cover_a_second_later) {
  Alone f;
  eng::Rigidbody* body = nullptr;
  Marlowen::CoverNodeScript* node = nullptr;
  Marlowen::DynamicObjectAddForceScript* table = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& t = player_test::box(f.world, "Table", {0, 0.5f, 10}, {1.5f, 0.8f, 0.8f});
    body = &t.addComponent<eng::Rigidbody>();
    // A kinematic body ignores forces, so the table stands still until it is used, and the script
    // has to clear this flag before its push can work.
    body->setKinematic(true);
    table = &t.addComponent<Marlowen::DynamicObjectAddForceScript>();
    table->rigidBodyToAddForceTo = body;
    table->forceToAdd = 30.0f;
    table->shouldResetKinematic = true;
    table->timeUntilIsKinematicAgain = 2.0f;
    eng::GameObject& n = f.world.create("Table Cover");
    n.transform().setPosition({0, 0.3f, 11});
    node = &n.addComponent<Marlowen::CoverNodeScript>();
    // The node starts disabled so that soldiers cannot take cover at a table that is still
    // upright.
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

}  // namespace
