// The wave soldier: its cover cycle, what freezes it, and its hit and death.

#include "game/boss/soldiers/AiControllor.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/soldiers/CoverManager.h"
#include "game/core/AdsAdopter.h"
#include "tests/game/boss/BossFixture.h"

namespace {

// Runs one wave soldier through its cover cycle in simulated time, with direct calls standing in
// for walking and being shot. The fixture builds two cover points, a dispenser and the soldier,
// then runs one frame, after which the soldier already has its first point as its target. Tests
// begin the firing phase through arrive, advance the clock and count fire events through
// firingFrames, and read the soldier's public fields. The advert and level-stopped flags are
// static, so they outlive a level and must be cleared before the next soldier is expected to act.
struct Squaddie {
  boss_test::BossLevel level{0};
  AiControllor* soldier = nullptr;
  eng::BoxCollider* spots[2] = {};
  int fires = 0;

  explicit Squaddie(int health = 100) {
    eng::World& w = level.h.world();
    CoverManager& covers = w.create("Covers").addComponent<CoverManager>();
    for (int i = 0; i < 2; ++i) {
      eng::Transform& holder = w.create("Cover").transform();
      eng::GameObject& spot = w.create("Spot", &holder);
      spot.tag = "CoverPoint";
      spots[i] = &spot.addComponent<eng::BoxCollider>();
      spots[i]->setTrigger(true);
      // The dispenser is given the holder, not the spot; the soldier is expected to run to the
      // holder's child, whose trigger it enters.
      covers.coverPoints.emplace_back(&holder);
    }
    eng::GameObject& o = w.create("Soldier");
    o.tag = "Enemy";
    soldier = &o.addComponent<AiControllor>();
    soldier->health = health;
    // The listener captures this, so a Squaddie must stay where it was built: a copy or a move
    // would leave the soldier counting into the old object.
    soldier->subscribeOnfire([this](AiControllor&) { ++fires; });
    level.h.frames(1);
  }
  ~Squaddie() { AdsAdopter::adDisplaying = false; }

  // Hands the trigger straight to the soldier, so no test depends on it walking there.
  void arrive(int spot) { soldier->onTriggerEnter(*spots[spot]); }
  /// Frames of the next `seconds` in which the soldier fired.
  int firingFrames(double seconds) {
    // Starting from zero makes each call report its own window only. The clock runs on from call
    // to call, so consecutive calls cover adjoining stretches of the cycle.
    fires = 0;
    level.h.seconds(seconds);
    return fires;
  }
};

TEST(AiControllor, fires_for_seven_seconds_hides_for_three_then_runs_to_the_next_cover) {
  Squaddie s;
  EXPECT_EQ(s.soldier->target.get(), &s.spots[0]->transform());
  s.arrive(1);  // not its point: nothing
  EXPECT_FALSE(s.soldier->canFire);
  s.arrive(0);
  EXPECT_TRUE(s.soldier->canFire);
  // More than 400 events in 6.9 s is about 58 a second: continuous fire, not bursts.
  EXPECT_GT(s.firingFrames(6.9), 400);
  // This window runs from 6.9 s to 7.1 s and so spans the end of firing at 7 s; the next one, up
  // to 7.2 s, must be silent.
  EXPECT_GT(s.firingFrames(0.2), 0);
  EXPECT_EQ(s.firingFrames(0.1), 0);  // 7 s: in cover
  EXPECT_TRUE(s.soldier->canSwitchCover);
  // Up to 10.0 s after arrival the soldier hides, and its cover point must not have changed yet.
  EXPECT_EQ(s.firingFrames(2.8), 0);
  EXPECT_EQ(s.soldier->targetCoverPoint.get(), &s.spots[0]->transform());
  s.level.h.seconds(0.2);  // 10 s: moving on, the next point 0.5 s of real time later
  EXPECT_FALSE(s.soldier->startCoverTIme);
  EXPECT_FLOAT_EQ(s.soldier->totelTime, 10.0f);
  // The clock now stands at 10.7 s, past the 10.5 s at which the next point is due.
  s.level.h.seconds(0.5);
  EXPECT_EQ(s.soldier->targetCoverPoint.get(), &s.spots[1]->transform());
  EXPECT_EQ(s.soldier->target.get(), &s.spots[1]->transform());
}

TEST(AiControllor, a_shorter_cover_time_in_the_template_shortens_the_firing_phase) {
  Squaddie s;
  // The fixture has already run a frame, so the timer is set together with its maximum. Of 5 s,
  // the last 3 s are for hiding, which leaves 2 s of firing; the checks fall at 1.9 s and 2.1 s.
  s.soldier->totelTime = s.soldier->maxCoverTime = 5.0f;
  s.arrive(0);
  EXPECT_GT(s.firingFrames(1.9), 100);
  s.level.h.seconds(0.2);
  EXPECT_FALSE(s.soldier->canFire);
}

TEST(AiControllor, neither_fires_nor_runs_its_timer_while_an_advert_shows_or_after_the_level_stopped) {
  for (const bool advert : {true, false}) {
    Squaddie s;
    s.arrive(0);
    if (advert)
      AdsAdopter::adDisplaying = true;
    else
      BossModeOrganizer::bossModeStopped = true;
    // A target off to the side gives the soldier something to turn toward, so an unchanged
    // rotation shows that turning is frozen along with fire and timer.
    eng::Transform& aside = s.level.h.world().create("Aside").transform();
    aside.setPosition({10, 0, 0});
    s.soldier->target = &aside;
    s.soldier->damping = 5.0f;
    const eng::Quat facing = s.soldier->transform().rotation();
    // 12 s is longer than a whole 10 s cycle, so a timer that still ran would show.
    EXPECT_EQ(s.firingFrames(12.0), 0) << advert;
    EXPECT_FLOAT_EQ(s.soldier->totelTime, 10.0f) << advert;
    EXPECT_EQ(s.soldier->transform().rotation(), facing) << advert;
    // Both flags go back by hand; Squaddie's destructor resets only the advert one. The soldier
    // must then resume without arriving a second time.
    AdsAdopter::adDisplaying = BossModeOrganizer::bossModeStopped = false;
    EXPECT_GT(s.firingFrames(1.0), 0) << advert;
  }
}

TEST(AiControllor, dies_once_at_zero_or_below_and_reports_one_kill) {
  Squaddie s(150);
  s.soldier->DamageReaction();
  EXPECT_EQ(s.soldier->health, 50);
  EXPECT_FALSE(s.soldier->isDied);
  EXPECT_EQ(s.level.director->DeathCount, 0);
  // Health 150 is no multiple of the hit: at -50 the soldier still falls.
  s.soldier->DamageReaction();
  EXPECT_TRUE(s.soldier->isDied);
  EXPECT_EQ(s.soldier->health, 0);
  EXPECT_EQ(s.level.director->DeathCount, 1);
  // Further hits and even a direct Death must not count a second kill.
  for (int i = 0; i < 5; ++i) s.soldier->ApplyDamage();
  s.soldier->Death();
  EXPECT_EQ(s.level.director->DeathCount, 1);
  EXPECT_EQ(s.firingFrames(0.5), 0);
  s.level.h.seconds(1.2);  // removed 1.5 s after its death
  EXPECT_EQ(s.level.count("Soldier"), 0);
}

TEST(AiControllor, the_first_person_weapon_hit_is_a_plain_hit_outside_the_sniper_levels) {
  Squaddie s;
  // Invoked by name. The fixture's 100 health is exactly one plain hit, so this single call has to
  // kill.
  s.soldier->call("DamageReactionWithSniper");
  EXPECT_TRUE(s.level.h.logged("damageReaction with sniper invoked"));
  EXPECT_TRUE(s.soldier->isDied);
  EXPECT_EQ(s.level.director->DeathCount, 1);
}

TEST(AiControllor, a_soldier_not_tagged_enemy_takes_the_hit_but_does_not_die) {
  Squaddie s;
  // With 100 health the hit would be fatal, so only the changed tag keeps this soldier alive and
  // uncounted.
  s.soldier->gameObject().tag = "Untagged";
  s.soldier->DamageReaction();
  EXPECT_FALSE(s.soldier->isDied);
  EXPECT_EQ(s.level.director->DeathCount, 0);
}

}  // namespace

namespace {

TEST(AiControllor, a_paratrooper_without_a_parachute_rig_lands_kinematic_then_logs_the_failure_and_keeps_its_flag) {
  Squaddie s;
  eng::World& w = s.level.h.world();
  eng::GameObject& o = w.create("Paratrooper");
  o.tag = "Enemy";
  eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
  AiControllor& para = o.addComponent<AiControllor>();
  para.isParashotEnemy = true;
  eng::GameObject& ground = w.create("ground");
  s.level.h.frames(1);
  eng::Collision touch;
  // The collision is made by hand and carries only the object that was touched.
  touch.gameObject = &ground;
  para.onCollisionEnter(touch);
  // The body is frozen before the step that needs the rig fails, so these changes stay, while the
  // flag is still set afterwards.
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FALSE(body.useGravity());
  EXPECT_TRUE(para.isParashotEnemy);
  EXPECT_TRUE(s.level.h.logged("Exception Caught safely: "));
}

}  // namespace
