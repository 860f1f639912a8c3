/*
 * Sends hand-made hits straight to HitResolver and checks what follows: damage by layer and
 * receiver, the hit marker, slow motion and bullet time, impact particles, pushes and blood.
 * place() builds a target with one kind of receiver and returns a function that reads what reached
 * it, so one parameterised test covers many pairings. The later tests set up the weapon, the hub
 * counters and static flags first, since the resolver's choices depend on them. Objects need a
 * frame to start before they are hit.
 */
#include "game/player/weapons/HitResolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/enemies/VehicleTargets.h"
#include "game/boss/soldiers/AiControllor.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/CustomDamage.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/soldiers/HitBox.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/npc/AI.h"
#include "game/player/props/AppleFall.h"
#include "game/player/props/BreakableObject.h"
#include "game/player/npc/CharacterDamage.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/body/InputControl.h"
#include "game/player/npc/LocationDamage.h"
#include "game/player/props/MineExplosion.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

// CustomOff is the Custom receiver with its component disabled, and Zone is a hit zone on a child
// of the character that takes the damage.
enum class Receiver { None, Breakable, Explosive, Mine, Apple, Custom, CustomOff, Boss, Soldier, Character, Zone };

// What a receiver registers by name, or what it shows, after a hit.
struct Target {
  eng::GameObject* object = nullptr;  ///< the object that is hit
  std::function<float()> damageTaken;  ///< 0 when untouched
};

// Builds the target inside a build scope, so its components wake together when the function
// returns. What damageTaken() measures depends on the receiver: lost health for some, and a count
// or a 0/1 flag for others. The readers keep plain pointers to components, so they are valid only
// while the target exists.
Target place(Range& r, Receiver kind, int layer) {
  eng::World::BuildScope scope(r.world);
  eng::GameObject& o = r.prop("Target", {0, 1.89f, 5}, layer);
  Target t{&o, [] { return 0.0f; }};
  switch (kind) {
    case Receiver::None:
      break;
    case Receiver::Breakable: {
      BreakableObject* b = &o.addComponent<BreakableObject>();
      // The reading is 0 for an untouched object because its hitPoints start at 100; the other
      // health readings below rest on the same starting value.
      t.damageTaken = [b] { return 100.0f - b->hitPoints; };
      break;
    }
    case Receiver::Explosive: {
      ExplosiveObject* e = &o.addComponent<ExplosiveObject>();
      t.damageTaken = [e] { return 100.0f - e->hitPoints; };
      break;
    }
    case Receiver::Mine: {
      MineExplosion* m = &o.addComponent<MineExplosion>();
      t.damageTaken = [m] { return m->detonated ? 1.0f : 0.0f; };
      break;
    }
    case Receiver::Apple: {
      eng::Rigidbody* body = &o.addComponent<eng::Rigidbody>();
      body->setUseGravity(false);
      // Kinematic and without gravity, the apple hangs still. The hit is what turns gravity on, so
      // that flag shows whether it was told to fall.
      body->setKinematic(true);
      o.addComponent<AppleFall>();
      t.damageTaken = [body] { return body->useGravity() ? 1.0f : 0.0f; };
      break;
    }
    case Receiver::Custom:
    case Receiver::CustomOff: {
      CustomDamage* c = &o.addComponent<CustomDamage>();
      // The handler and the reader both need this sum after place() has returned, so they share
      // ownership of it.
      auto taken = std::make_shared<float>(0.0f);
      c->method("ApplyDamage", [taken](const eng::Arg& a) { *taken += eng::argFloat(a); });
      if (kind == Receiver::CustomOff) c->setEnabled(false);
      t.damageTaken = [taken] { return *taken; };
      break;
    }
    case Receiver::Boss: {
      AiControllor* boss = &o.addComponent<AiControllor>();
      auto reactions = std::make_shared<float>(0.0f);
      boss->method("DamageReactionWithSniper", [reactions] { *reactions += 1.0f; });
      t.damageTaken = [reactions] { return *reactions; };
      break;
    }
    case Receiver::Soldier: {
      eng::GameObject& soldier = r.world.create("Soldier");
      Marlowen::HealthScript* health = &soldier.addComponent<Marlowen::HealthScript>();
      // The health sits on the parent and the hit box on the child that is struck, so the damage
      // has to travel up from the box.
      o.transform().setParent(&soldier.transform(), true);
      Marlowen::HitBox& box = o.addComponent<Marlowen::HitBox>();
      box.method("Damage", [health](const eng::Arg& a) { health->health -= eng::argFloat(a); });
      t.damageTaken = [health] { return 100.0f - health->health; };
      break;
    }
    case Receiver::Character: {
      o.addComponent<AI>();
      CharacterDamage* c = &o.addComponent<CharacterDamage>();
      t.damageTaken = [c] { return 100.0f - c->hitPoints; };
      break;
    }
    case Receiver::Zone: {
      eng::GameObject& npc = r.world.create("Character");
      npc.setLayer(13);
      npc.addComponent<AI>();
      CharacterDamage* c = &npc.addComponent<CharacterDamage>();
      o.transform().setParent(&npc.transform(), true);
      // A gun damage of 10 therefore arrives at the character as 20.
      o.addComponent<LocationDamage>().damageMultiplier = 2.0f;
      t.damageTaken = [c] { return 100.0f - c->hitPoints; };
      break;
    }
  }
  return t;
}

struct RoutingCase {
  const char* name;
  int layer;
  Receiver receiver;
  float damage;  ///< what the receiver shows (see place())
  bool marker;
};

// GoogleTest calls this to print a parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const RoutingCase& c, std::ostream* out) { *out << c.name; }

class HitRouting : public ::testing::TestWithParam<RoutingCase> {};

}  // namespace

TEST_P(HitRouting, the_layer_and_the_receiver_decide_the_damage_and_the_hit_marker) {
  const RoutingCase& c = GetParam();
  Range r;
  r.weapon->damage = 10;
  Target target = place(r, c.receiver, c.layer);
  r.h.frames(1);
  // Puts the last marker well before `before`, so markerShownSince() is true only if this hit set
  // the time.
  r.player->hitTime = -10.0f;
  const float before = eng::Time::time();

  HitResolver::HitObject(*r.weapon, Range::hitOn(*target.object), eng::kForward, false);

  EXPECT_FLOAT_EQ(target.damageTaken(), c.damage);
  EXPECT_EQ(r.markerShownSince(before), c.marker);
}

// Several receivers appear on more than one layer to show that both matter: a breakable takes 10
// on layers 0 and 1 but nothing on 12 or 13. For the mine, the apple and the boss the damage
// column is a flag or count of 1, not health. The last argument turns the case names into test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LayerByReceiver, HitRouting,
    ::testing::Values(RoutingCase{"character_on_13", 13, Receiver::Character, 10, true},
                      RoutingCase{"hit_zone_on_13_scales_the_player_hit", 13, Receiver::Zone, 20, true},
                      RoutingCase{"breakable_on_13_is_no_character", 13, Receiver::Breakable, 0, false},
                      RoutingCase{"breakable_on_1", 1, Receiver::Breakable, 10, true},
                      RoutingCase{"explosive_on_1_takes_nothing", 1, Receiver::Explosive, 0, false},
                      RoutingCase{"breakable_on_another_layer", 12, Receiver::Breakable, 0, false},
                      RoutingCase{"breakable_on_0", 0, Receiver::Breakable, 10, true},
                      RoutingCase{"explosive_on_0", 0, Receiver::Explosive, 10, true},
                      RoutingCase{"mine_on_0_goes_off", 0, Receiver::Mine, 1, true},
                      RoutingCase{"apple_on_0_falls", 0, Receiver::Apple, 1, true},
                      RoutingCase{"sniper_target_loses_one_whatever_the_gun", 0, Receiver::Custom, 1, true},
                      RoutingCase{"switched_off_sniper_target", 0, Receiver::CustomOff, 0, false},
                      RoutingCase{"boss_soldier_reacts_without_marker", 0, Receiver::Boss, 1, false},
                      RoutingCase{"soldier_hit_box", 0, Receiver::Soldier, 10, true},
                      RoutingCase{"plain_wall", 0, Receiver::None, 0, false}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST(HitResolver, a_boss_soldier_hit_is_recorded_for_the_kill_camera_and_moves_the_marker_to_its_bullet_target) {
  Range r;
  r.building.emplace(r.world);
  eng::GameObject& o = r.prop("Boss Soldier", {0, 1.89f, 8});
  AiControllor& boss = o.addComponent<AiControllor>();
  eng::GameObject& chest = r.world.create("Bullet Target", &o.transform());
  chest.transform().setLocalPosition({0, 0.3f, 0});
  boss.actionBulletTarget = &chest.transform();
  eng::GameObject& marker = r.world.create("Last Hit Point");
  WeaponBehavior::lastHitPointRef = &marker.transform();
  // Closing the scope wakes the soldier with actionBulletTarget already set, and this has to
  // happen before the frame runs.
  r.building.reset();
  r.h.frames(1);

  HitResolver::HitObject(*r.weapon, Range::hitOn(o, {0.2f, 1.9f, 7.5f}), eng::kForward, false);

  EXPECT_EQ(WeaponBehavior::lastHitEnemyAiController.get(), &boss);
  // The target sits 0.3 m above the soldier's 1.89, which gives 2.19. The hit point itself was at
  // 1.9, so the marker cannot have stayed there.
  EXPECT_NEAR(marker.transform().position().y, 2.19f, 1e-4f);
}

TEST(HitResolver, a_boss_vehicle_takes_one_step_a_hit_whatever_the_guns_damage) {
  Range r;
  r.weapon->damage = 40;
  r.building.emplace(r.world);
  eng::GameObject& o = r.prop("Armed Jeep", {0, 1.0f, 8});
  JeepShot& jeep = o.addComponent<JeepShot>();
  r.building.reset();
  r.h.frames(1);

  HitResolver::HitObject(*r.weapon, Range::hitOn(o, {0.0f, 1.0f, 7.5f}), eng::kForward, false);
  HitResolver::HitObject(*r.weapon, Range::hitOn(o, {0.0f, 1.0f, 7.5f}), eng::kForward, false);

  // Two hits take one each and leave 98; a gun damage of 40 would have taken 80.
  EXPECT_EQ(jeep.health, 98);
}

TEST(HitResolver, team_deathmatch_doubles_the_damage_and_a_missing_record_is_logged_while_the_damage_stands) {
  LevelSelectionHandlerV2::modeSelected = 2;
  Range r;
  r.weapon->damage = 10;
  Target soldier = place(r, Receiver::Soldier, 0);
  r.h.frames(1);

  HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);

  // The gun's 10 is doubled to 20. The log line below shows that the missing record was met during
  // the hit, yet the damage still went through.
  EXPECT_FLOAT_EQ(soldier.damageTaken(), 20.0f);
  EXPECT_TRUE(r.h.logged("null ref exception safely cought: "));
}

TEST(HitResolver, a_headshot_sets_slow_motion_only_from_farther_than_3_m) {
  Range r;
  r.building.emplace(r.world);
  eng::GameObject& head = r.prop("Head", {0, 1.89f, 10});
  head.addComponent<Marlowen::HitBox>().isHead = true;
  r.building.reset();
  r.h.frames(1);
  // The distance is measured from the camera, so the points are placed relative to it, just inside
  // and just outside 3 m.
  const eng::Vec3 eye = r.camera->transform().position();

  HitResolver::HitObject(*r.weapon, Range::hitOn(head, eye + eng::Vec3(0, 0, 2.99f)), eng::kForward, false);
  EXPECT_FALSE(AccessibleObjectsHandler::slowmo);
  HitResolver::HitObject(*r.weapon, Range::hitOn(head, eye + eng::Vec3(0, 0, 3.01f)), eng::kForward, false);
  EXPECT_TRUE(AccessibleObjectsHandler::slowmo);

  // slowmo is still true from the hit before, so this one has to clear it and not merely leave it
  // alone.
  r.hub->thereShouldBeSlomo = false;
  HitResolver::HitObject(*r.weapon, Range::hitOn(head, eye + eng::Vec3(0, 0, 8.0f)), eng::kForward, false);
  EXPECT_FALSE(AccessibleObjectsHandler::slowmo) << "the level allows no slow motion";
}

namespace {

// Offers bullet time up to `tries` times; true once the player took it.
bool bulletTimeOffered(Range& r, eng::GameObject& box, int tries) {
  // Acceptance is a random draw, so one try proves little. With an even chance each time, 60
  // refusals in a row are practically impossible unless a rule forbids the offer.
  for (int i = 0; i < tries && !r.player->bulletTimeActive; ++i)
    HitResolver::activateSlowMo(*r.weapon, Range::hitOn(box));
  return r.player->bulletTimeActive;
}

}  // namespace

TEST(HitResolver, bullet_time_is_offered_on_a_kill_count_multiple_of_3_but_not_for_the_last_soldier) {
  Range r;
  r.building.emplace(r.world);
  eng::GameObject& box = r.prop("Body", {0, 1.5f, 6});
  box.addComponent<Marlowen::HitBox>();
  r.building.reset();
  r.h.frames(1);
  r.weapon->bulletsLeft = 20;
  r.hub->totalSoldiers = 10;

  // 4 is no multiple of 3. 9 is one, but of 10 soldiers it leaves just the last. 3 passes both
  // rules, so from there on only the magazine decides.
  r.hub->aiDeathCount = 4;
  EXPECT_FALSE(bulletTimeOffered(r, box, 60));
  r.hub->aiDeathCount = 9;
  EXPECT_FALSE(bulletTimeOffered(r, box, 60)) << "the last soldier";
  r.hub->aiDeathCount = 3;
  r.weapon->bulletsLeft = 5;
  EXPECT_FALSE(bulletTimeOffered(r, box, 60)) << "fewer than 6 bullets in the magazine";
  r.weapon->bulletsLeft = 6;
  EXPECT_TRUE(bulletTimeOffered(r, box, 60)) << "a 50 % draw each time";
}

TEST(HitResolver, a_firing_body_hit_that_leaves_the_soldier_at_mid_health_may_start_bullet_time) {
  Range r;
  r.weapon->damage = 30;
  r.weapon->bulletsLeft = 20;
  r.hub->totalSoldiers = 10;
  Target soldier = place(r, Receiver::Soldier, 0);
  r.h.frames(1);
  // Set by hand because no input runs here; this route to bullet time needs the player to be
  // firing.
  InputControl::isFiring = true;
  // Health 100 -> 70 -> 40 -> 10: the first two hits leave it within 40..100.
  for (int i = 0; i < 40 && !r.player->bulletTimeActive; ++i) {
    // Full health before each try keeps every hit at 100 -> 70, inside the range that allows
    // bullet time, and stops the soldier from dying before a draw succeeds.
    soldier.object->getComponentInParent<Marlowen::HealthScript>()->health = 100.0f;
    HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  }
  EXPECT_TRUE(r.player->bulletTimeActive);
}

TEST(HitResolver, eight_pellets_on_flesh_damage_eight_times_and_draw_three_impacts) {
  Range r(7);
  r.weapon->damage = 5;
  Target soldier = place(r, Receiver::Soldier, 0);
  soldier.object->tag = "Flesh";
  r.building.emplace(r.world);
  eng::GameObject& wall = r.prop("Wall", {2, 1.89f, 5});
  wall.tag = "Stone";
  r.building.reset();
  r.h.frames(1);

  // The resolver raises hitCount with each hit and uses it to limit the flesh impacts, so it is
  // set back to 0 before each volley of pellets.
  r.weapon->hitCount = 0;
  for (int pellet = 0; pellet < 8; ++pellet)
    HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  // Eight pellets of 5 make 40: the limit applies to the drawing, not to the damage.
  EXPECT_FLOAT_EQ(soldier.damageTaken(), 40.0f);
  EXPECT_EQ(r.weapon->hitCount, 8);
  // Each impact system emits one particle per burst, so the particle count equals the number of
  // impacts drawn.
  EXPECT_EQ(r.particles(r.fleshImpact), 3);

  r.weapon->hitCount = 0;
  for (int pellet = 0; pellet < 8; ++pellet)
    HitResolver::HitObject(*r.weapon, Range::hitOn(wall), eng::kForward, false);
  EXPECT_EQ(r.particles(r.stoneImpact), 8) << "other surfaces draw every pellet";
}

TEST(HitResolver, the_second_ray_through_water_damages_but_draws_no_impact) {
  Range r(7);
  Target crate = place(r, Receiver::Breakable, 0);
  crate.object->tag = "Stone";
  r.h.frames(1);
  // The last argument marks the second ray. The crate is tagged "Stone" and would otherwise draw a
  // stone impact, so the count of 0 comes from that flag.
  HitResolver::HitObject(*r.weapon, Range::hitOn(*crate.object), eng::kForward, true);
  EXPECT_FLOAT_EQ(crate.damageTaken(), 10.0f);
  EXPECT_EQ(r.particles(r.stoneImpact), 0);
}

TEST(HitResolver, a_body_that_uses_gravity_is_pushed_and_a_quick_strike_deals_its_own_damage) {
  Range r;
  Target crate = place(r, Receiver::Breakable, 0);
  eng::Rigidbody& body = crate.object->addComponent<eng::Rigidbody>();
  // Raised from 100 so that the strike of 100 does not use up the crate before its body can be
  // checked.
  crate.object->getComponent<BreakableObject>()->hitPoints = 1000.0f;
  r.h.frames(1);
  // With this flag set the hit deals offhandMeleeDamage instead of the gun's damage: 1000 - 100 =
  // 900.
  r.weapon->meleeActive = true;
  r.weapon->offhandMeleeDamage = 100.0f;
  r.weapon->force = 200;

  HitResolver::HitObject(*r.weapon, Range::hitOn(*crate.object), eng::kForward, false);
  // The push changes the velocity only when physics steps, so frames have to pass before it is
  // read.
  r.h.frames(2);

  EXPECT_FLOAT_EQ(crate.object->getComponent<BreakableObject>()->hitPoints, 900.0f);
  EXPECT_GT(body.velocity().z, 0.0f);
}

namespace {

// Counts the blood effects by object name. The switched-off prototype bears the same name but is
// not found by the search, so an untouched range gives 0.
int bloodCopies(eng::World& w) {
  int n = 0;
  for (const eng::ParticleSystem* ps : w.findObjectsOfType<eng::ParticleSystem>())
    n += ps->gameObject().name == "Blood" ? 1 : 0;
  return n;
}

// The weapon's blood effect: a switched-off prototype scene object.
void giveBlood(Range& r) {
  eng::World::BuildScope scope(r.world);
  eng::GameObject& proto = r.world.create("Blood");
  eng::ParticleSystem& ps = range_test::quietSystem(proto);
  // The burst comes at once and its particles live 0.5 s, so a copy has finished playing well
  // within the 2 s that the tests wait.
  ps.duration = 0.5f;
  ps.startLifetime = 0.5f;
  ps.rateOverTime = 0.0f;
  ps.bursts = {{0.0f, 6}};
  // Switched off while the scope is still open, so the prototype never plays itself and serves
  // only to be copied.
  proto.setActive(false);
  r.weapon->bloodParticle = &ps;
}

}  // namespace

TEST(HitResolver, blood_made_for_a_hit_is_destroyed_once_it_has_played) {
  // Tier 4 still spills blood, while tier 3 in the last test does not, so the two tests mark the
  // limit from both sides.
  Range r(4);
  giveBlood(r);
  Target soldier = place(r, Receiver::Soldier, 0);
  r.h.frames(1);

  HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  r.h.frames(2);
  // Each hit makes its own copy rather than restarting a shared one.
  EXPECT_EQ(bloodCopies(r.world), 2);
  r.h.seconds(2.0);
  EXPECT_EQ(bloodCopies(r.world), 0) << "no blood is left behind";
}

TEST(HitResolver, blood_of_a_hit_that_may_end_in_slow_motion_waits_then_goes_too) {
  Range r(4);
  giveBlood(r);
  r.hub->totalSoldiers = 5;
  // The wait comes to 0.5 x 0.25 = 0.125 s: no blood after one frame, but a copy once 0.2 s more
  // have passed.
  r.hub->slomoDelay = 0.5f;
  Target soldier = place(r, Receiver::Soldier, 0);
  // A head hit from more than 3 m starts slow motion, and the target stands at z = 5, so this hit
  // takes the delayed path.
  soldier.object->getComponent<Marlowen::HitBox>()->isHead = true;
  r.h.frames(1);

  HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  ASSERT_TRUE(AccessibleObjectsHandler::slowmo);
  r.h.frames(1);
  EXPECT_EQ(bloodCopies(r.world), 0) << "it waits slomoDelay x 0.25 s";
  r.h.seconds(0.2);
  EXPECT_EQ(bloodCopies(r.world), 1);
  r.h.seconds(2.0);
  EXPECT_EQ(bloodCopies(r.world), 0);
}

TEST(HitResolver, weak_devices_spill_no_blood) {
  Range r(3);
  giveBlood(r);
  Target soldier = place(r, Receiver::Soldier, 0);
  r.h.frames(1);
  HitResolver::HitObject(*r.weapon, Range::hitOn(*soldier.object), eng::kForward, false);
  r.h.frames(2);
  EXPECT_EQ(bloodCopies(r.world), 0);
}
