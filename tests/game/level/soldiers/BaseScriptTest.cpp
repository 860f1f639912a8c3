/*
 * Checks the decisions of a soldier's brain: sprinting, dodging, reacting to a grenade, melee, the
 * rate of its decision cycle, and its shutdown. Most tests use Engaged, which puts a soldier in
 * front of the player and makes it notice the player at once. They then call a decision directly
 * or let time pass, and look at the behaviour that is current. A dodge is an override: while it is
 * in force it is the current behaviour, and afterwards the soldier returns to what it did before.
 */
#include "game/level/soldiers/BaseScript.h"

#include <gtest/gtest.h>

#include "game/level/soldiers/behaviours/ActionBehaviours.h"
#include "game/level/soldiers/behaviours/MovementBehaviours.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;
using Marlowen::BaseScript;

// Counts its decision cycles.
class CountingBehaviour : public Marlowen::CustomAIBehaviour {
 public:
  int cycles = 0;
  void AICycle() override { ++cycles; }
};

// A soldier facing the player from `distance` metres down +z, engaged with it.
struct Engaged : Field {
  Soldier& s;
  // The player stands at the origin and the soldier at +z, so a yaw of 180 makes it face the
  // player.
  explicit Engaged(float distance, BaseScript::AIType type = BaseScript::AIType::Custom, bool gun = false)
      : s(soldier({.at = {0, 0, distance}, .yaw = 180.0f, .type = type,
                   .idle = BaseScript::IdleBehaviour::Custom, .withGun = gun})) {
    // Enough hit points for the player to outlast seconds of fighting without dying in the middle
    // of a test.
    player->hitPoints = 100000.0f;
    h.frames(2);
    // Forces the sight check now, so that the soldier is engaged when the constructor returns.
    s.awareness->CheckForLOSAwareness(true);
  }
};

TEST(BaseScriptSprint, an_engaged_soldier_sprints_while_its_destination_is_over_5_m_away) {
  Engaged f(30.0f, BaseScript::AIType::Berserker);
  f.s.brain->canSprint = true;
  ASSERT_TRUE(f.s.brain->engaging);
  // From 30 m the soldier cannot come within 5 m in half a second, so the sprint must still be on.
  f.h.seconds(0.5);
  EXPECT_TRUE(f.s.brain->isSprinting);
  EXPECT_FLOAT_EQ(f.s.agent->speed, f.s.brain->sprintSpeed);
  f.h.seconds(8.0);
  EXPECT_LT(eng::math::distance(f.s.position(), f.feet()), 6.0f) << "it charged the player";
  EXPECT_FALSE(f.s.brain->isSprinting);
  EXPECT_FLOAT_EQ(f.s.agent->speed, f.s.brain->runSpeed);
}

TEST(BaseScriptDodge, a_dodge_starts_against_a_visible_target_farther_than_5_m) {
  Engaged f(10.0f);
  // The override is checked without stepping a frame, so the switch of behaviour has to happen
  // within this call.
  f.s.brain->CheckToSeeIfWeShouldDodge();
  EXPECT_NE(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr);
  EXPECT_TRUE(f.s.brain->hasOverrideBehaviour());
  EXPECT_FALSE(f.s.brain->shouldTryAndDodge) << "the cool-down runs";
}

TEST(BaseScriptDodge, a_dodge_is_refused_within_5_m_out_of_sight_or_during_a_volley) {
  {
    Engaged f(4.5f);
    f.s.brain->CheckToSeeIfWeShouldDodge();
    EXPECT_EQ(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr) << "too close";
  }
  {
    Engaged f(10.0f, BaseScript::AIType::Custom, true);
    // The soldier is given a gun in this case so that a volley can be faked by raising its flag;
    // the 10 m distance alone would allow a dodge.
    f.s.gun->isFiring = true;
    f.s.brain->CheckToSeeIfWeShouldDodge();
    EXPECT_EQ(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr) << "during a volley";
  }
  {
    Engaged f(10.0f);
    {
      eng::World::BuildScope scope(f.world);
      // The screen stands halfway between the two and reaches 2.25 m high, which cuts the line of
      // sight.
      player_test::box(f.world, "Screen", {0, 1, 5}, {3, 2.5f, 0.3f});
    }
    f.s.brain->CheckToSeeIfWeShouldDodge();
    EXPECT_EQ(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr) << "out of sight";
  }
}

TEST(BaseScriptDodge, a_dodge_steps_aside_and_hands_back) {
  Engaged f(10.0f);
  const eng::Vec3 before = f.s.position();
  f.s.brain->CheckToSeeIfWeShouldDodge();
  f.h.seconds(0.3);
  EXPECT_TRUE(f.s.brain->isDodging);
  f.h.seconds(1.0);
  EXPECT_FALSE(f.s.brain->isDodging);
  EXPECT_EQ(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr);
  EXPECT_FALSE(f.s.brain->hasOverrideBehaviour());
  const eng::Vec3 moved = f.s.position() - before;
  // The side of the dodge is left open, so the size of the sideways step is tested and not its
  // sign.
  EXPECT_GT(std::abs(moved.x), 1.0f) << "sideways";
  EXPECT_LT(std::abs(moved.z), 0.5f);
}

TEST(BaseScriptDodge, a_dodge_blocked_on_the_chosen_side_ends_at_once_without_moving) {
  Engaged f(10.0f);
  {
    eng::World::BuildScope scope(f.world);
    // The inner faces of the two boxes are 1.05 m from the soldier. Both sides are closed because
    // either one may be chosen.
    player_test::box(f.world, "Left", {-1.2f, 1, 10}, {0.3f, 2, 3});
    player_test::box(f.world, "Right", {1.2f, 1, 10}, {0.3f, 2, 3});
  }
  const eng::Vec3 before = f.s.position();
  f.s.brain->CheckToSeeIfWeShouldDodge();
  f.h.seconds(0.5);
  EXPECT_FALSE(f.s.brain->isDodging);
  EXPECT_FALSE(f.s.brain->hasOverrideBehaviour());
  EXPECT_LT(eng::math::distance(f.s.position(), before), 0.2f);
}

TEST(BaseScriptOverride, a_locking_dodge_keeps_a_grenade_warning_from_taking_over) {
  Engaged f(10.0f);
  f.s.brain->CheckToSeeIfWeShouldDodge();
  eng::GameObject& grenade = f.world.create("Grenade");
  f.s.brain->WarnOfGrenade(&grenade.transform(), 10.0f);
  EXPECT_NE(dynamic_cast<Marlowen::Dodge*>(f.s.current()), nullptr);
  // The previous dodge tests show one over within 1.3 s, so after 1.5 s the same warning is free
  // to take over.
  f.h.seconds(1.5);
  f.s.brain->WarnOfGrenade(&grenade.transform(), 10.0f);
  EXPECT_NE(dynamic_cast<Marlowen::RunAwayFromGrenade*>(f.s.current()), nullptr) << "once the dodge has ended";
}

TEST(BaseScriptMelee, melee_damage_lands_only_within_the_range_when_it_is_dealt) {
  for (const float dodgeBack : {0.0f, 1.5f}) {
    Engaged f(1.5f);
    f.s.brain->canMelee = true;
    f.s.brain->meleeDamage = 30.0f;
    const float before = f.player->hitPoints;
    // Just over the 0.2 s decision interval, so one cycle is sure to have run.
    f.h.seconds(0.21);  // a decision cycle starts the attack
    ASSERT_TRUE(f.s.brain->isMeleeing);
    // Moves the player after the attack has begun but before the damage is dealt. The distance
    // becomes 1.5 + 1.5 = 3 m in the second round, which shows that the range is measured at the
    // blow and not at the start.
    f.placePlayer(f.feet() + eng::Vec3(0, 0, -dodgeBack));  // 1.5 or 3 m away when the blow lands
    f.h.seconds(0.25);
    if (dodgeBack == 0.0f) {
      EXPECT_FLOAT_EQ(f.player->hitPoints, before - 30.0f);
    } else {
      EXPECT_FLOAT_EQ(f.player->hitPoints, before) << "3 m is out of a 2 m reach";
    }
    // Ends the attack by message, so the flag is cleared without an animation having to finish.
    f.s.root->sendMessage("StopMelee");
    EXPECT_FALSE(f.s.brain->isMeleeing);
  }
}

TEST(BaseScriptCycle, performance_mode_decides_every_2_s_instead_of_every_0_2_s) {
  for (const bool performance : {false, true}) {
    Field f;
    f.controller->usePerformanceMode = performance;
    Marlowen::ControllerScript::pMode = performance;
    Soldier& s = f.soldier({.at = {0, 0, 10}, .idle = BaseScript::IdleBehaviour::Custom, .withGun = false});
    CountingBehaviour& counter = s.root->addComponent<CountingBehaviour>();
    f.h.frames(1);
    s.brain->SetIdleBehaviour(&counter);
    // In 4 s the normal rate gives about 20 cycles and the slow one about 2. The limits of 19 and
    // 3 leave room for where the first cycle falls.
    f.h.seconds(4.0);
    if (performance) {
      EXPECT_LE(counter.cycles, 3);
    } else {
      EXPECT_GE(counter.cycles, 19);
    }
  }
}

TEST(BaseScriptCycle, a_soldier_without_a_registry_switches_its_brain_off) {
  Field f;
  f.world.destroy(&f.controller->gameObject());
  // Lets the registry's removal take effect before the soldier is created and looks for it.
  f.h.frames(1);
  Soldier& s = f.soldier({.at = {0, 0, 10}, .withGun = false});
  f.h.frames(2);
  EXPECT_FALSE(s.brain->enabled());
  EXPECT_TRUE(f.h.logged("No AI Controller Found!"));
}

TEST(BaseScriptKill, the_kill_step_reports_once_and_a_second_kill_logs_the_soldier_instead) {
  Engaged f(10.0f);
  // The death count goes up within the call, and the second kill follows in the same frame, so the
  // guard against counting twice cannot depend on a later clean-up.
  f.s.brain->KillAI(true);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  f.s.brain->KillAI(true);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_TRUE(f.h.logged("baseScript Disabled on Soldier"));
}

}  // namespace
