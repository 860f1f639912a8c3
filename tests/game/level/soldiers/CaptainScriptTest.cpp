// Squads: a captain hands out flank and suppress orders, a command zone
// picks the captain while its defended area is taken, and scripted orders.

#include "game/level/soldiers/CaptainScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/level/soldiers/CommandCenter.h"
#include "game/level/soldiers/CustomCommand.h"
#include "game/level/soldiers/FormationFollower.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using Marlowen::BaseScript;
using Marlowen::CaptainScript;
using Marlowen::FlankBehaviour;
using Marlowen::FormationFollower;
using Marlowen::SuppressBehaviour;

enum class Order { None, Flank, Suppress };

// Tells the order from the type of the tactical behaviour the brain holds. Without a behaviour
// both casts give null and the answer is None.
Order orderOf(const soldier_test::Soldier& s) {
  Marlowen::CustomAIBehaviour* t = s.brain->tacticalBehaviour.get();
  if (dynamic_cast<FlankBehaviour*>(t)) return Order::Flank;
  if (dynamic_cast<SuppressBehaviour*>(t)) return Order::Suppress;
  return Order::None;
}

// A captain and `members` squad soldiers (the player far away, unseen),
// two routes of two points and `positions` suppressing positions.
struct Squad : soldier_test::Field {
  soldier_test::Soldier* captainSoldier = nullptr;
  CaptainScript* captain = nullptr;
  // Kept in creation order, which is also the captain's squad order, so index i in the expected
  // lists means members[i].
  std::vector<soldier_test::Soldier*> members;
  std::vector<eng::Handle<Marlowen::FlankingRoute>> routes;
  std::vector<eng::Handle<eng::Transform>> positions;

  // The player starts far off in a corner, and its negative priority keeps soldiers from engaging
  // it, so the orders seen come from the captain alone.
  explicit Squad(int count, int positionCount = 2) : Field({-30, 0, -30}) {
    playerAwareness->targetPriority = -1.0f;
    // Every soldier gets a follower, which is what receives the orders, and loses its dodge, since
    // a dodge would override the behaviour it was ordered to carry out.
    auto quiet = [](soldier_test::Soldier& s) {
      s.root->addComponent<FormationFollower>();
      s.brain->shouldTryAndDodge = false;
    };
    // The captain gets a follower too but is not put in the squad list, so the counts in the tests
    // leave it out.
    captainSoldier = &soldier({.at = {20, 0, 20}, .type = BaseScript::AIType::Custom,
                               .idle = BaseScript::IdleBehaviour::Custom, .withGun = false, .name = "Captain"},
                              quiet);
    for (int i = 0; i < count; ++i)
      members.push_back(&soldier({.at = {16.0f + 2.0f * i, 0, 24}, .type = BaseScript::AIType::Custom,
                                  .idle = BaseScript::IdleBehaviour::Custom, .withGun = false},
                                 quiet));
    {
      eng::World::BuildScope scope(world);
      captain = &captainSoldier->root->addComponent<CaptainScript>();
      // followers() is a read-only view used by the tests, while the captain needs handles it can
      // change; the objects themselves are not const, so the cast is valid.
      for (const FormationFollower* f : followers()) captain->squadMembers.emplace_back(const_cast<FormationFollower*>(f));
      for (int r = 0; r < 2; ++r) {
        eng::GameObject& o = world.create("Route");
        Marlowen::FlankingRoute& route = o.addComponent<Marlowen::FlankingRoute>();
        for (int p = 0; p < 2; ++p) {
          eng::GameObject& point = world.create("Route Point");
          // Route 0 runs along x = -10 and route 1 along x = 10, each from z = 10 to z = 15.
          point.transform().setPosition({-10.0f + 20.0f * r, 0, 10.0f + 5.0f * p});
          route.route.emplace_back(&point.transform());
        }
        routes.emplace_back(&route);
      }
      for (int p = 0; p < positionCount; ++p) {
        eng::GameObject& point = world.create("Suppressing Position");
        // The positions lie along z = 15 at x = 0, 5 and so on; the first one is the goal checked
        // in the suppressor test.
        point.transform().setPosition({5.0f * p, 0, 15});
        positions.emplace_back(&point.transform());
      }
    }
    // Two frames let the new soldiers and the captain start up before a test gives orders.
    h.frames(2);
  }

  std::vector<const FormationFollower*> followers() const {
    std::vector<const FormationFollower*> out;
    for (const soldier_test::Soldier* m : members) out.push_back(m->root->getComponent<FormationFollower>());
    return out;
  }
  std::vector<Order> orders() const {
    std::vector<Order> out;
    for (const soldier_test::Soldier* m : members) out.push_back(orderOf(*m));
    return out;
  }
};

TEST(CaptainScript, orders_alternate_flank_and_suppress_starting_with_a_flanker) {
  using enum Order;
  struct Case {
    int members, positions;
    std::vector<Order> expected;
  };
  // Every second member suppresses while positions last, and a position is used up once given.
  // With one position the fourth member would be due to suppress but flanks instead; with none,
  // everyone flanks.
  const Case cases[] = {
      {5, 2, {Flank, Suppress, Flank, Suppress, Flank}},
      {4, 1, {Flank, Suppress, Flank, Flank}},
      {3, 0, {Flank, Flank, Flank}},
  };
  for (const Case& c : cases) {
    Squad f(c.members, c.positions);
    ASSERT_TRUE(f.captain->AskForCaptain(f.routes, f.positions));
    // The orders are read one frame later, when the behaviours they create are in place.
    f.h.frames(1);
    EXPECT_EQ(f.orders(), c.expected) << c.members << " members, " << c.positions << " positions";
  }
}

TEST(CaptainScript, a_member_that_cannot_suppress_flanks_and_the_next_one_suppresses) {
  Squad f(3);
  f.members[1]->root->getComponent<FormationFollower>()->canSuppress = false;
  // Calls the distribution directly, skipping the question whether the captain is free. The
  // suppress turn that member 1 cannot take is passed on to member 2 and is not lost.
  f.captain->DistributeOrders(f.routes, f.positions);
  f.h.frames(1);
  EXPECT_EQ(f.orders(), (std::vector<Order>{Order::Flank, Order::Flank, Order::Suppress}));
}

TEST(CaptainScript, a_busy_captain_refuses_and_a_dead_one_ends_the_orders) {
  Squad f(2);
  // A dodge is enough to count as busy. The refusal must also leave the members without orders,
  // not just return false.
  f.captainSoldier->brain->isDodging = true;
  EXPECT_FALSE(f.captain->AskForCaptain(f.routes, f.positions));
  EXPECT_EQ(f.orders(), (std::vector<Order>{Order::None, Order::None}));
  f.captainSoldier->brain->isDodging = false;
  ASSERT_TRUE(f.captain->AskForCaptain(f.routes, f.positions));
  f.h.frames(1);
  // Sends the death message without killing the captain, so this checks the captain's own
  // reaction: the squad's orders are withdrawn.
  f.captainSoldier->root->sendMessage("OnAIDeath");
  f.h.frames(2);
  EXPECT_EQ(f.orders(), (std::vector<Order>{Order::None, Order::None}));
}

TEST(CaptainScript, a_suppressor_heads_for_its_position) {
  Squad f(2);
  f.captain->DistributeOrders(f.routes, f.positions);
  f.h.seconds(8.0);
  // Member 1 is the first suppressor and gets position 0. It starts at (18, 0, 24), about 20 m
  // away, and must cover that within the 8 s. Height is left out of the distance.
  const eng::Vec3 at = f.members[1]->position();
  EXPECT_LT(eng::math::distance({at.x, 0, at.z}, {0, 0, 15}), 1.5f);
}

TEST(CommandCenter, orders_start_when_the_defended_area_is_taken_and_end_at_the_first_check_it_is_empty) {
  Squad f(2);
  Marlowen::CommandCenter* zone = nullptr;
  {
    eng::World::BuildScope scope(f.world);
    eng::GameObject& o = f.world.create("Command Zone");
    zone = &o.addComponent<Marlowen::CommandCenter>();
    eng::GameObject& attack = f.world.create("Attack Centre");
    // The squad stands within 3 m of this point, which makes its captain a candidate for the
    // command.
    attack.transform().setPosition({18, 0, 22});
    eng::GameObject& defend = f.world.create("Defended");
    defend.transform().setPosition({0, 0, 0});
    zone->attackingStartingPos = &attack.transform();
    zone->defendingStartingPos = &defend.transform();
    zone->flankingRoutes = f.routes;
    zone->suppressingPositions = f.positions;
    // The player belongs to team 0 and the soldiers to team 1.
    zone->targetTeams = {0};
    zone->commandTeams = {1};
  }
  // More than two seconds pass, so several checks have found the defended area empty, not just
  // none having run yet.
  f.h.seconds(2.5);
  EXPECT_FALSE(zone->currentlyCommanding) << "the player is 42 m from the defended area";
  f.playerAwareness->targetPriority = 1.0f;  // a combatant hidden from all is in no area
  // About 7 m from the defended point, compared with 42 m before.
  f.placePlayer({5, 0, 5});
  // Just over a second: long enough for one area check to come round, whatever its phase.
  f.h.seconds(1.05);
  ASSERT_TRUE(zone->currentlyCommanding);
  EXPECT_EQ(zone->currentCaptain.get(), f.captain) << "the first of the command teams in registry order";
  EXPECT_EQ(f.orders(), (std::vector<Order>{Order::Flank, Order::Suppress}));
  f.placePlayer({-30, 0, -30});
  // One more check is enough to end the command. The members lose their orders a frame later,
  // hence the extra step before they are read.
  f.h.seconds(1.05);
  EXPECT_FALSE(zone->currentlyCommanding);
  f.h.frames(1);
  EXPECT_EQ(f.orders(), (std::vector<Order>{Order::None, Order::None}));
}

TEST(CustomCommand, after_the_intro_even_doing_nothing_widens_the_notice_distance) {
  soldier_test::Field f({-30, 0, -30});
  f.playerAwareness->targetPriority = -1.0f;
  Marlowen::CustomCommand* command = nullptr;
  soldier_test::Soldier& s =
      f.soldier({.at = {10, 0, 10}, .type = BaseScript::AIType::Custom, .idle = BaseScript::IdleBehaviour::Custom,
                 .withGun = false},
                [&](soldier_test::Soldier& so) {
                  // The command passes its orders on through the follower, so both are placed on
                  // the same soldier.
                  so.root->addComponent<FormationFollower>();
                  command = &so.root->addComponent<Marlowen::CustomCommand>();
                  command->whatToDo = Marlowen::CustomCommand::TacticalAction::nothing;
                });
  const float before = s.awareness->maxDistToNoticeTarget;
  // The default wait is left unchanged here, and these two checks place its end between 11 and 12
  // seconds.
  f.h.seconds(11.0);
  EXPECT_EQ(s.awareness->maxDistToNoticeTarget, before) << "the intro still plays";
  f.h.seconds(1.0);
  // The notice distance is widened even though the chosen action gives no order, so it does not
  // depend on what the soldier is told to do.
  EXPECT_EQ(s.awareness->maxDistToNoticeTarget, 10000.0f);
  EXPECT_EQ(orderOf(s), Order::None);
}

TEST(CustomCommand, the_first_order_after_the_intro_and_the_second_after_its_delay) {
  soldier_test::Field f({-30, 0, -30});
  f.playerAwareness->targetPriority = -1.0f;
  eng::Transform* pos = nullptr;
  soldier_test::Soldier& s =
      f.soldier({.at = {10, 0, 10}, .type = BaseScript::AIType::Custom, .idle = BaseScript::IdleBehaviour::Custom,
                 .withGun = false},
                [&](soldier_test::Soldier& so) {
                  so.root->addComponent<FormationFollower>();
                  eng::GameObject& route = f.world.create("Route");
                  Marlowen::FlankingRoute& r = route.addComponent<Marlowen::FlankingRoute>();
                  eng::GameObject& point = f.world.create("Route Point");
                  point.transform().setPosition({10, 0, 20});
                  r.route.emplace_back(&point.transform());
                  pos = &f.world.create("Next").transform();
                  Marlowen::CustomCommand& c = so.root->addComponent<Marlowen::CustomCommand>();
                  // Short times replace the defaults: the first order is due at 1 s and the second
                  // at 1 + 2 = 3 s. The checks at 1.1 and 3.1 s come just after each.
                  c.waitForCutScene = 1.0f;
                  c.delayBetween1stAnd2ndTask = 2.0f;
                  c.flankingRoute = &r;
                  // Following the route shows up as a flank order and going to a position as a
                  // suppress order, which is how the checks below tell the two tasks apart.
                  c.whatToDo = Marlowen::CustomCommand::TacticalAction::followTheRoot;
                  c.nextPosition = pos;
                  c.whatToDoNext = Marlowen::CustomCommand::TacticalAction::gotoPosition;
                });
  f.h.seconds(1.1);
  EXPECT_EQ(orderOf(s), Order::Flank);
  f.h.seconds(2.0);
  EXPECT_EQ(orderOf(s), Order::Suppress);
}

}  // namespace
