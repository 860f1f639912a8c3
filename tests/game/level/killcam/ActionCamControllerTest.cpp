/*
 * Drives the kill camera from the fatal shot to the counted death. The shot leaves its hit point
 * and soldier in statics of WeaponBehavior; the damage then makes the hub switch on the camera
 * system, whose controller sends the bullet to that point and counts the soldier as dead on
 * arrival. The fixture KillCam builds this chain by hand, and the tests step it through game time.
 * Where the flight cannot start or go on, they expect a log line, an immediate death and the
 * player's view on.
 */
#include "game/level/killcam/ActionCamController.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"
#include "game/level/killcam/ActionCamBullet.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;

// The last soldier of a level far down the field, hit in the chest by the
// player; the kill camera as the gameplay template carries it.
struct KillCam : Field {
  Soldier& last;
  Soldier& other;
  eng::GameObject* system = nullptr;
  ActionCamController* controller = nullptr;
  ActionCamBullet* bullet = nullptr;
  eng::Transform* view = nullptr;
  // A handle, because the flight destroys the gun holder and the tests check that it is gone.
  eng::Handle<eng::GameObject> holder;
  PlayerWeapons* weapons = nullptr;

  // The distance sets how long the flight can last. The number of models sets the length of both
  // lists, which the controller indexes by the weapon held, so a short list leaves a high weapon
  // number without a model.
  explicit KillCam(float distance = 40.0f, int gunModels = 20)
      : last(soldier({.at = {0, 0, distance}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom})),
        other(soldier({.at = {6, 0, 20}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "Other"})) {
    {
      eng::World::BuildScope scope(world);
      weapons = &world.create("Weapons").addComponent<PlayerWeapons>();
      weapons->currentWeapon = 1;
      hub->playerData.playerWeaponScript = weapons;
      system = &world.create("Kill Camera");
      // Inactive while it is wired up; the fatal shot switches it on, and by then the controller's
      // fields have to be filled.
      system->setActive(false);
      controller = &system->addComponent<ActionCamController>();
      eng::GameObject& rig = world.create("Action Camera", &system->transform());
      eng::GameObject& cam = world.create("View", &rig.transform());
      cam.addComponent<eng::Camera>();
      view = &cam.transform();
      eng::GameObject& gunHolder = world.create("Gun Holder", &cam.transform());
      holder = &gunHolder;
      controller->actionCamera = &rig.transform();
      eng::GameObject& b = world.create("Action Bullet", &system->transform());
      b.transform().setLocalPosition({0, 0, 1});
      bullet = &b.addComponent<ActionCamBullet>();
      bullet->speed = 20.0f;
      controller->acb = bullet;
      for (int gun = 0; gun < gunModels; ++gun) {
        controller->guns.emplace_back(&world.create("Gun", &gunHolder.transform()));
        controller->guns.back()->setActive(false);
        controller->bullets.emplace_back(&world.create("Round", &b.transform()));
        controller->bullets.back()->setActive(false);
      }
      controller->circles = &world.create("Circles", &b.transform());
      controller->crown = &world.create("Crown", &b.transform());
      controller->trailWaves = &world.create("Trail Waves", &b.transform());
      controller->actionCameraRotationRef = &world.create("Rotation Ref", &system->transform()).transform();
      controller->addRotation = true;
      hub->playerData.actionCamSystem = system;
      hub->playerData.actionCamBulletComponent = bullet;
      // Two soldiers stand in the field but the level counts one, so the first death is already
      // the last one and starts the kill camera.
      hub->totalSoldiers = 1;
    }
    // A static that another test may have left set.
    AccessibleObjectsHandler::slowmo = false;
    h.frames(2);
  }

  /// The player's shot in the chest of the last soldier, as the weapon
  /// resolves it: the hit point and the soldier remembered, then the kill.
  void shootLast() {
    // Both statics have to be set before the damage, because the damage starts the kill camera
    // within the same call and the camera reads them.
    WeaponBehavior::lastHitPointRef->setPosition(last.chest().transform().position());
    WeaponBehavior::lastHitEnemyHealthScript = last.health;
    last.head().Damage(1.0f);
  }
  bool viewOn() const { return camera->getComponent<eng::Camera>()->enabled(); }
};

TEST(ActionCamController, the_last_soldier_far_away_takes_the_player_view_to_the_flying_bullet) {
  KillCam f;
  f.shootLast();
  EXPECT_TRUE(ActionCamController::actionCamStarted);
  EXPECT_TRUE(f.system->activeSelf());
  EXPECT_FALSE(f.viewOn()) << "the player's camera is off";
  EXPECT_FALSE(f.hub->isgamestarted) << "the HUD is off";
  // The bullet follows the shared hit point itself and not a copy of its position, so moving or
  // destroying that point affects the flight.
  EXPECT_EQ(f.bullet->target.get(), WeaponBehavior::lastHitPointRef.get());
  EXPECT_TRUE(f.controller->guns[1]->activeSelf()) << "the model of the gun held";
  EXPECT_TRUE(f.controller->bullets[1]->activeSelf());
  EXPECT_TRUE(f.last.health->isdead);
  // Death comes in two steps: the soldier is marked dead at the shot, but the hub counts it only
  // when the bullet arrives.
  EXPECT_EQ(f.hub->aiDeathCount, 0) << "the soldier stands until the bullet arrives";
  // Every soldier is stopped, not just the one that was hit.
  for (const Soldier* s : {&f.last, &f.other}) {
    EXPECT_FLOAT_EQ(s->brain->runSpeed, 0.0f);
    EXPECT_FLOAT_EQ(s->brain->sprintSpeed, 0.0f);
    EXPECT_FLOAT_EQ(s->brain->staggerSpeed, 0.0f);
  }
}

// The phases wait in game time: at half speed each takes twice as long.
TEST(ActionCamController, the_phases_follow_their_game_time_timeline) {
  for (const float scale : {1.0f, 0.5f}) {
    // Far enough to keep the bullet in flight through the whole timeline: at its starting speed of
    // 20 it would cover the default 40 m in 2 s, before the last phase.
    KillCam f(400.0f);
    f.player->setEnabled(false);  // its bullet-time step would ease the scale back to 1
    f.shootLast();
    f.h.world().setTimeScale(scale);
    EXPECT_TRUE(f.h.logged("action cam coroutine"));
    // Converts game time into harness time: at scale 0.5, a step of 0.45 s of game time runs for
    // 0.9 s.
    auto at = [&](double gameSeconds) { f.h.seconds(gameSeconds / scale); };
    at(0.45);
    // The checks bracket each phase: the speed change starts between 0.45 and 0.55 s, the gun
    // model goes between 0.55 and 0.85 s, and the distance change starts between 2.05 and 3.55 s.
    EXPECT_FALSE(f.controller->startSpeedLerp) << scale;
    at(0.1);  // 0.55
    EXPECT_TRUE(f.controller->startSpeedLerp) << scale;
    EXPECT_TRUE(f.controller->guns[1]->activeSelf()) << scale;
    at(0.3);  // 0.85
    EXPECT_FALSE(f.controller->guns[1]->activeSelf()) << scale;
    EXPECT_FALSE(f.controller->startRotationLerp) << scale;
    at(1.2);  // 2.05
    EXPECT_FALSE(f.controller->startDistanceLerp) << scale;
    at(1.5);  // 3.55
    EXPECT_TRUE(f.controller->startDistanceLerp) << scale;
    EXPECT_NEAR(f.bullet->speed, ActionCamController::kSlowSpeed, 0.01f) << scale;
  }
}

TEST(ActionCamController, the_bullet_hits_exactly_once_within_a_fifth_of_a_metre) {
  KillCam f;
  // Taken before the shot, because the soldier may already be removed when the result is checked.
  const eng::Handle<Marlowen::HealthScript> health = f.last.health;
  f.shootLast();
  // With no speed of its own the bullet stays where the test puts it, so the distance to the goal
  // is exact.
  f.bullet->speed = 0.0f;
  const eng::Vec3 goal = WeaponBehavior::lastHitPointRef->position();
  f.bullet->transform().setPosition(goal - eng::Vec3(0, 0, 0.25f));
  f.h.frames(3);
  EXPECT_EQ(f.hub->aiDeathCount, 0) << "a quarter metre away: no hit yet";
  EXPECT_TRUE(f.controller->lastLerpEnemyFocus) << "within two metres the camera watches";
  EXPECT_FALSE(f.holder) << "the gun holder is gone";
  // 0.15 m is inside the hit distance of 0.2 m, while the 0.25 m before was outside it.
  f.bullet->transform().setPosition(goal - eng::Vec3(0, 0, 0.15f));
  f.h.frames(1);
  EXPECT_EQ(f.hub->aiDeathCount, 1) << "killed by the bullet's arrival";
  EXPECT_TRUE(!health || !health->enabled()) << "the soldier is down (or already removed)";
  f.h.frames(1);
  EXPECT_FALSE(f.controller->acb) << "the bullet is gone";
  // Two more seconds would show a second kill if the arrival were handled again.
  f.h.seconds(2.0);
  EXPECT_EQ(f.hub->aiDeathCount, 1) << "no second kill";
  EXPECT_TRUE(ActionCamController::actionCamStarted) << "the level's end hides the system, not the hit";
}

TEST(ActionCamController, a_flight_ends_in_the_kill) {
  KillCam f(12.0f);
  f.shootLast();
  f.h.seconds(8.0);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_FALSE(f.controller->acb);
}

TEST(ActionCamController, an_advert_freezes_the_bullet_and_the_camera) {
  KillCam f;
  f.shootLast();
  f.h.seconds(1.0);
  const eng::Vec3 bulletAt = f.bullet->transform().position();
  const eng::Vec3 camAt = f.view->position();
  AdsAdopter::adDisplaying = true;
  f.h.seconds(1.0);
  EXPECT_EQ(f.bullet->transform().position(), bulletAt);
  EXPECT_EQ(f.view->position(), camAt);
  AdsAdopter::adDisplaying = false;
  // The same flight goes on after the advert, without a new shot.
  f.h.frames(2);
  EXPECT_NE(f.bullet->transform().position(), bulletAt);
}

TEST(ActionCamController, the_gun_armsel_flies_without_trails) {
  KillCam f;
  // Chosen before the shot, since the models and trails are set when the system is switched on.
  f.weapons->currentWeapon = 3;
  f.shootLast();
  EXPECT_FALSE(f.controller->circles->activeSelf());
  EXPECT_FALSE(f.controller->crown->activeSelf());
  EXPECT_FALSE(f.controller->trailWaves->activeSelf());
}

TEST(ActionCamController, switching_the_system_off_ends_the_kill_camera) {
  KillCam f;
  f.shootLast();
  f.system->setActive(false);
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

// A kill camera that cannot run never keeps the player's view: the soldier
// dies at once and the view comes back.
TEST(ActionCamController, a_gun_beyond_the_model_lists_kills_at_once_and_hands_the_view_back) {
  // Sixteen models give the indexes 0 to 15, so gun 17 has none.
  KillCam f(40.0f, 16);
  f.weapons->currentWeapon = 17;  // the sword
  f.shootLast();
  f.h.frames(2);
  EXPECT_TRUE(f.h.logged("kill camera: no gun or bullet model for gun 17"));
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_TRUE(f.viewOn());
  EXPECT_TRUE(f.hub->isgamestarted);
  EXPECT_FALSE(f.system->activeSelf());
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

TEST(ActionCamController, a_target_gone_in_flight_kills_at_once_and_hands_the_view_back) {
  KillCam f;
  f.shootLast();
  f.h.seconds(0.5);
  // The hit point is destroyed half a second into the flight, so the loss is met by a bullet
  // already under way.
  f.world.destroy(&WeaponBehavior::lastHitPointRef->gameObject());
  f.h.frames(3);
  EXPECT_TRUE(f.h.logged("kill camera: the bullet has no target"));
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_TRUE(f.viewOn());
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

TEST(ActionCamController, without_a_last_hit_point_the_soldier_dies_at_once_and_the_view_stays) {
  KillCam f;
  // Gone before the shot this time. shootLast() would dereference the missing point, so the test
  // sets the soldier and deals the damage itself.
  f.world.destroy(&WeaponBehavior::lastHitPointRef->gameObject());
  f.h.frames(1);
  WeaponBehavior::lastHitEnemyHealthScript = f.last.health;
  f.last.head().Damage(1.0f);
  EXPECT_TRUE(f.h.logged("kill camera: no last hit point, the soldier dies at once"));
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_TRUE(f.viewOn());
  EXPECT_FALSE(f.system->activeSelf());
}

TEST(ActionCamController, the_soldier_handed_over_dies_when_the_last_hit_soldier_is_gone) {
  KillCam f(12.0f);
  const eng::Handle<Marlowen::HealthScript> health = f.last.health;
  f.shootLast();
  // With the static cleared in flight, the kill has to fall back on the soldier the hub handed
  // over at the start.
  WeaponBehavior::lastHitEnemyHealthScript = nullptr;
  f.h.seconds(6.0);
  EXPECT_EQ(f.hub->aiDeathCount, 1);
  EXPECT_TRUE(!health || !health->enabled()) << "the soldier is down (or already removed)";
}

}  // namespace

namespace {

TEST(ActionCamController, a_sniper_level_without_a_bullet_template_kills_at_once_and_keeps_the_view) {
  KillCam f;
  // Puts the hub on its sniper path, where the bullet comes from a template of the manager; the
  // manager made here has none.
  LevelSelectionHandlerV2::modeSelected = 3;
  SniperModeManager& manager = f.world.create("Sniper Manager").addComponent<SniperModeManager>();
  SniperModeManager::instance = &manager;
  eng::Transform* part = f.last.root->transform().child(0);
  // Called directly with a body part and no shot, so the soldier to kill has to be found from that
  // part.
  f.hub->StartActionCamera(part);
  EXPECT_TRUE(f.h.logged("kill camera: no kill-camera bullet template, the soldier dies at once"));
  EXPECT_EQ(f.hub->aiDeathCount, 1) << "the soldier handed over";
  EXPECT_TRUE(f.viewOn());
  EXPECT_FALSE(ActionCamController::actionCamStarted);
}

}  // namespace
