// The weapon system's explosion pieces act each time their pooled object is
// taken into use.

#include "game/boss/weapons/TankExplosion.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "game/core/AdsAdopter.h"
#include "tests/game/boss/weapons/WeaponRangeFixture.h"

using qm::test::WeaponRangeFixture;
namespace ows = OstrevaneWeaponSystemTank;

namespace {

TEST(TankExplosion, a_blast_pushes_the_bodies_in_its_radius_each_time_it_is_spawned_and_a_flash_fades) {
  WeaponRangeFixture f;
  f.w.defineTemplate("Boom", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.create("Boom");
    // The pool component lets the object come back after its lifetime, which the second half of
    // the test relies on.
    o.addComponent<ows::ObjectPool1>();
    auto& blast = o.addComponent<ows::TankExplosion>();
    blast.Force = 500;
    // The crate stands 3 m away, inside this radius.
    blast.Radius = 5;
    o.addComponent<eng::Light>().intensity = 4.0f;
    o.addComponent<ows::FlashLight1>().LightMult = 2.0f;
    return o;
  });
  eng::GameObject& crate = f.w.create("Crate");
  crate.transform().setPosition({0, 0, 3});
  crate.addComponent<eng::BoxCollider>();
  eng::Rigidbody& body = crate.addComponent<eng::Rigidbody>();
  body.setUseGravity(false);
  f.h.frames(1);
  eng::GameObject* boom = ows::WeaponSystem::spawn("Boom", {0, 0, 0}, eng::kIdentity, 1.0f);
  ASSERT_NE(boom, nullptr);
  // The push shows in the velocity only after a physics step, and two frames contain at least one.
  f.h.frames(2);
  EXPECT_GT(body.velocity().z, 0.0f) << "pushed away from the blast";
  eng::Light& light = *boom->getComponent<eng::Light>();
  EXPECT_LT(light.intensity, 4.0f);
  // The flag is static and holds the fade for as long as it is set. It is lowered again below so
  // that the fade can go on.
  AdsAdopter::adDisplaying = true;
  const float held = light.intensity;
  f.h.frames(5);
  EXPECT_EQ(light.intensity, held) << "the flash waits behind a full-screen advert";
  AdsAdopter::adDisplaying = false;
  // Together with the frames already run this passes the 1 s lifetime, so the object is back in
  // the pool.
  f.h.seconds(1.2);
  EXPECT_FALSE(boom->activeSelf());
  // The crate is put back at rest in its old place; otherwise its speed from the first blast would
  // satisfy the last check.
  body.setVelocity(eng::Vec3(0));
  body.setPosition({0, 0, 3});
  EXPECT_EQ(ows::WeaponSystem::spawn("Boom", {0, 0, 0}, eng::kIdentity, 1.0f), boom);
  // Read before another frame runs, since the fade would already have lowered it by then.
  EXPECT_EQ(light.intensity, 4.0f) << "a reused flash starts bright again";
  f.h.frames(2);
  EXPECT_GT(body.velocity().z, 0.0f) << "the reused blast pushes again";
}

TEST(TankExplosionObject, scatters_its_debris_around_it_at_its_scale) {
  WeaponRangeFixture f;
  f.w.defineTemplate("Piece", [](eng::World& w) -> eng::GameObject& { return w.create("Piece"); });
  f.h.frames(1);  // the pool serves spawns once it has started
  eng::GameObject& wreck = f.w.create("Wreck");
  {
    eng::World::BuildScope scope(f.w);
    auto& debris = wreck.addComponent<ows::TankExplosionObject>();
    // All the debris settings are in place before the first frame after the build, so the scatter
    // works from complete values.
    debris.Prefab = "Piece";
    debris.Num = 6;
    debris.Scale = 2;
    debris.LifeTimeObject = 1.0f;
  }
  f.h.frames(2);
  // One piece for each unit of Num.
  EXPECT_EQ(f.all("Piece"), 6);
  for (eng::GameObject* o : f.w.rootObjects(f.w.activeScene().handle))
    if (o->name == "Piece") {
      EXPECT_EQ(o->transform().localScale(), eng::Vec3(2));
      // The wreck stands at the origin, so the length of a piece's position is its distance from
      // the wreck.
      EXPECT_LE(eng::math::distance(o->transform().position(), {0, 0, 0}), 2.5f);
    }
}

}  // namespace
