#include "game/level/soldiers/TargetScript.h"

#include <gtest/gtest.h>

#include <set>

#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "game/level/tdm/TDMManager.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;

// A soldier at x 20 looking toward -x, at the wall across x = 10; the
// player stands hidden behind the wall at the origin. Enemies (team 0) are
// placed by name: "A" (5, 2) and "D" (2, 1) hidden behind the wall, "B"
// (20, 12) and "C" (25, 30) in sight off its shoulder.
struct Watch : Field {
  Soldier& s;
  std::map<std::string, Marlowen::TargetScript*> enemies;

  Watch() : s(soldier({.at = {20, 0, 2}, .yaw = -90.0f})) {}

  Marlowen::TargetScript& enemy(const std::string& name, eng::Vec3 at, float priority = 1.0f) {
    eng::World::BuildScope scope(world);
    eng::GameObject& o = world.create(name);
    o.transform().setPosition(at + eng::Vec3(0, 1, 0));
    o.addComponent<eng::CapsuleCollider>();
    Marlowen::TargetScript& t = o.addComponent<Marlowen::TargetScript>();
    t.myTeamID = 0;
    t.enemyTeamsIDs = {1};
    t.targetPriority = priority;
    enemies[name] = &t;
    return t;
  }

  /// Puts these enemies, in this order, on the soldier's noticed list.
  void noticed(const std::vector<std::string>& names) {
    // Its own shout would make it look round: it is busy already.
    s.awareness->shouldReactToNewSound = false;
    auto& list = s.awareness->listOfCurrentlyNoticedTargets;
    list.clear();
    s.awareness->lastKnownTargetPositions.clear();
    for (const std::string& n : names)
      for (const Marlowen::Target& t : controller->GetCurrentTargets())
        if (t.targetScript.get() == enemies.at(n)) {
          list.push_back(t);
          s.awareness->lastKnownTargetPositions.push_back(t.transform->position());
        }
  }

  std::string chosen() const {
    for (const auto& [name, t] : enemies)
      if (s.awareness->currentEnemyTarget.targetScript.get() == t) return name;
    return "none";
  }
};

struct ChooseCase {
  std::vector<std::string> noticed;
  std::string chosen;
  float priorityOfB = 1.0f;
};

// Named in a failure's message by what it picks (gtest would print the raw
// bytes, padding and all).
void PrintTo(const ChooseCase& c, std::ostream* out) { *out << "chosen " << c.chosen << " of " << c.noticed.size(); }

class ChooseTarget : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseTarget, picks_by_sight_then_score) {
  const ChooseCase& c = GetParam();
  Watch f;
  f.enemy("A", {5, 0, 2});
  f.enemy("D", {2, 0, 1});
  f.enemy("B", {20, 0, 12}, c.priorityOfB);
  f.enemy("C", {25, 0, 30});
  f.h.frames(1);
  f.noticed(c.noticed);
  f.s.awareness->ChooseTarget();
  EXPECT_EQ(f.chosen(), c.chosen);
  EXPECT_EQ(f.s.brain->targetTransform.get(), f.s.awareness->currentEnemyTarget.transform.get());
}

INSTANTIATE_TEST_SUITE_P(
    TargetScript, ChooseTarget,
    ::testing::Values(ChooseCase{{"A", "C"}, "C"},            // visible over a nearer hidden one
                      ChooseCase{{"C", "B"}, "B"},            // the lowest score among the visible
                      ChooseCase{{"B", "C", "A"}, "B"},       // a hidden one after a visible pick changes nothing
                      ChooseCase{{"A", "D"}, "D"},            // none visible: the last hidden one
                      ChooseCase{{"D", "A"}, "A"},
                      ChooseCase{{"B", "C"}, "C", 0.0f},      // priority 0: the least preferred, no division by zero
                      ChooseCase{{"B"}, "B", 0.0f},           // and still a target when alone
                      ChooseCase{{"C", "B"}, "B", 2.0f}));    // a higher priority lowers the score

TEST(TargetScript, a_combatant_with_a_negative_priority_is_never_listed_as_an_enemy) {
  Watch f;
  f.enemy("Hidden", {30, 0, 2}, -1.0f);
  f.enemy("B", {20, 0, 12});
  f.h.frames(1);
  for (const Marlowen::Target& t : f.s.awareness->enemyTargets)
    EXPECT_NE(t.targetScript.get(), f.enemies["Hidden"]);
  EXPECT_EQ(f.s.awareness->enemyTargets.size(), 2u) << "the player and B";
}

TEST(TargetScript, with_nobody_noticed_the_random_pick_never_takes_the_last_of_three) {
  Watch f;
  f.enemy("A", {5, 0, 2});
  f.enemy("D", {2, 0, 1});
  f.h.frames(1);
  ASSERT_EQ(f.s.awareness->enemyTargets.size(), 3u);
  std::set<int> picked;
  for (int i = 0; i < 60; ++i) {
    f.s.awareness->ChooseTarget();
    picked.insert(f.s.awareness->currentEnemyTarget.uniqueIdentifier);
  }
  const int last = f.s.awareness->enemyTargets.back().uniqueIdentifier;
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked.count(last), 0u);
}

TEST(TargetScript, an_unseen_enemy_is_forgotten_more_than_35_m_from_where_it_was_last_seen) {
  Watch f;
  Marlowen::TargetScript& e = f.enemy("B", {20, 0, 12});
  f.h.frames(1);
  f.s.awareness->CheckForLOSAwareness(true);
  ASSERT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
  ASSERT_TRUE(f.s.awareness->engaging);

  e.transform().setPosition({2, 1, 1});  // behind the wall, 21 m away
  f.s.awareness->ChooseTarget();
  EXPECT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);

  e.transform().setPosition({-25, 1, 2});  // behind the wall, 46 m away
  f.s.awareness->ChooseTarget();
  EXPECT_TRUE(f.s.awareness->listOfCurrentlyNoticedTargets.empty());
  EXPECT_FALSE(f.s.awareness->engaging);
  EXPECT_FALSE(f.s.brain->engaging);
  EXPECT_TRUE(f.s.awareness->targetIDs.empty()) << "the soldier can notice anyone anew";
}

TEST(TargetScript, an_enemy_forgotten_while_another_stays_is_not_noticed_again) {
  Watch f;
  Marlowen::TargetScript& b = f.enemy("B", {20, 0, 12});
  f.enemy("C", {25, 0, 30});
  f.h.frames(1);
  f.s.awareness->CheckForLOSAwareness(true);
  ASSERT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 2u);
  b.transform().setPosition({-25, 1, 2});
  f.s.awareness->ChooseTarget();
  ASSERT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
  b.transform().setPosition({20, 1, 12});
  f.s.awareness->CheckForLOSAwareness(true);
  EXPECT_EQ(f.s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
}

TEST(TargetScript, an_enemy_behind_is_not_seen_by_the_periodic_check_but_a_hit_notices_it) {
  Field f;
  // The player is right behind it, in plain sight; it stands still.
  Soldier& s = f.soldier({.at = {0, 0, 8}, .yaw = 0.0f, .idle = Marlowen::BaseScript::IdleBehaviour::Custom});
  f.h.seconds(3.0);
  EXPECT_TRUE(s.awareness->listOfCurrentlyNoticedTargets.empty());
  f.hub->enemyHealthUneffectedCheck = true;
  s.chest().Damage(1.0f);
  EXPECT_EQ(s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
}

TEST(TargetScript, an_enemy_in_the_field_of_view_is_noticed_within_a_second_and_a_half) {
  Field f;
  Soldier& s = f.soldier({.at = {0, 0, 8}, .yaw = 180.0f});
  f.h.seconds(1.5);
  ASSERT_EQ(s.awareness->listOfCurrentlyNoticedTargets.size(), 1u);
  EXPECT_EQ(s.brain->targetTransform.get(), &f.bodyObject->transform());
  EXPECT_TRUE(s.gun->aware);
}

TEST(TargetScript, a_sound_in_reach_sends_an_unengaged_soldier_to_investigate_and_deafens_it_for_a_while) {
  Watch f;
  f.h.frames(1);
  f.controller->CreateSound({24, 0, 6}, 7.0f, {1});
  f.h.seconds(0.15);
  auto* investigate = dynamic_cast<Marlowen::InvestigateSound*>(f.s.current());
  ASSERT_NE(investigate, nullptr);
  EXPECT_EQ(f.s.brain->lastHeardNoisePos, eng::Vec3(24, 0, 6));
  EXPECT_FLOAT_EQ(f.s.agent->speed, f.s.brain->alertSpeed);
  EXPECT_FALSE(f.s.awareness->shouldReactToNewSound);
  f.controller->CreateSound({14, 0, 6}, 7.0f, {1});
  f.h.seconds(0.15);
  EXPECT_EQ(f.s.brain->lastHeardNoisePos, eng::Vec3(24, 0, 6)) << "deaf for timeBetweenReactingToSounds";
}

TEST(TargetScript, a_sound_out_of_reach_or_for_another_team_is_not_heard) {
  Watch f;
  f.h.frames(1);
  f.controller->CreateSound({30, 0, 2}, 7.0f, {1});  // 10 m away
  f.controller->CreateSound({22, 0, 2}, 7.0f, {0});  // the player's team
  f.h.seconds(0.2);
  EXPECT_EQ(dynamic_cast<Marlowen::InvestigateSound*>(f.s.current()), nullptr);
  EXPECT_TRUE(f.s.awareness->shouldReactToNewSound);
}

TEST(TargetScript, after_a_team_deathmatch_match_ends_sounds_no_longer_move_soldiers) {
  Watch f;
  TDMManager& tdm = f.world.create("TDM").addComponent<TDMManager>();
  TDMManager::Instance = &tdm;
  tdm.matchEnded = true;
  f.h.frames(1);
  f.controller->CreateSound({22, 0, 2}, 7.0f, {1});
  f.h.seconds(0.2);
  EXPECT_EQ(dynamic_cast<Marlowen::InvestigateSound*>(f.s.current()), nullptr);
}

TEST(TargetScript, damage_through_the_awareness_reaches_the_first_person_player) {
  Field f;
  f.h.frames(1);
  const float before = f.player->hitPoints;
  f.playerAwareness->ApplyDamage(10.0f);
  EXPECT_LT(f.player->hitPoints, before);
}

}  // namespace
