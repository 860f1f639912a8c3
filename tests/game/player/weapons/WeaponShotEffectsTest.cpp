/*
 * Checks what accompanies a shot at the weapon: muzzle flash, muzzle light, ejected shells and the
 * tracer switch. Shots extends the firing range with a flash renderer, a light and an eject point,
 * then adds the effects component to the weapon. The tests trigger it through the weapon's named
 * calls MuzzFlash and SpawnShell, or through the Sprint button, and let simulated time run to see
 * the effects end. Device tier, water and zoom decide which effects appear.
 */
#include "game/player/weapons/WeaponShotEffects.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/ShellEjection.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/player/weapons/FiringRangeFixture.h"

using range_test::Range;

namespace {

constexpr const char* kShell = "Test Shell";

// Range is constructed first, with pool slots that may name kShell before that template exists.
// The template is therefore registered before the first frame runs at the end of the constructor.
struct Shots : Range {
  WeaponShotEffects* fx = nullptr;
  eng::MeshRenderer* flash = nullptr;
  eng::Light* light = nullptr;

  explicit Shots(int tier, std::vector<MultiDimensionalPool> slots = {}) : Range(tier, std::move(slots)) {
    world.defineTemplate(kShell, [](eng::World& w) -> eng::GameObject& {
      eng::GameObject& o = w.create("Shell");
      o.addComponent<eng::BoxCollider>().setSize({0.01f, 0.01f, 0.03f});
      o.addComponent<eng::Rigidbody>().setMass(0.01f);
      o.addComponent<ShellEjection>();
      return o;
    });
    building.emplace(world);
    eng::GameObject& muzzle = world.create("Muzzle Flash", &weapon->transform());
    flash = &muzzle.addComponent<eng::MeshRenderer>();
    flash->sharedMaterials = {eng::Material::make("Muzzle Flash")};
    // Flash and light start switched off, so finding them on later shows that the shot enabled
    // them.
    flash->setEnabled(false);
    weapon->muzzleFlash = &muzzle;
    eng::GameObject& lightObj = world.create("Muzzle Light", &weapon->transform());
    light = &lightObj.addComponent<eng::Light>();
    light->setEnabled(false);
    weapon->muzzleLightObj = &lightObj;
    eng::GameObject& eject = world.create("Shell Eject", &weapon->transform());
    eject.transform().setLocalPosition({0.1f, 0, 0.2f});
    weapon->shellEjectPosition = &eject.transform();
    // Added once the flash, light and eject point are assigned to the weapon, so those references
    // are in place when the component starts.
    fx = &weapon->gameObject().addComponent<WeaponShotEffects>();
    building.reset();
    h.frames(1);
  }

  // The alpha is the w component of the tint on the renderer's first material.
  float flashAlpha() { return flash->material(0)->getColor("_TintColor").w; }
};

}  // namespace

TEST(WeaponShotEffects, holding_sprint_switches_tracers_off_and_they_come_back_half_a_second_after) {
  Shots s(8);
  s.touch().press("Sprint");
  s.h.frames(3);
  EXPECT_FALSE(s.weapon->useTracers);
  s.touch().release("Sprint");
  // 0.3 s after the release is still inside the half second; the next 0.4 s brings it to 0.7 s,
  // past the limit.
  s.h.seconds(0.3);
  EXPECT_FALSE(s.weapon->useTracers);
  s.h.seconds(0.4);
  EXPECT_TRUE(s.weapon->useTracers);
}

TEST(WeaponShotEffects, a_flash_shows_at_0_3_to_0_5_alpha_and_fades_and_a_zoomed_scoped_shot_shows_none) {
  Shots s(6);
  // The shot time is set by hand because MuzzFlash is called without a real shot; the fade then
  // counts from now.
  s.weapon->shootStartTime = eng::Time::time();
  s.weapon->call("MuzzFlash");
  EXPECT_TRUE(s.flash->enabled());
  EXPECT_GE(s.flashAlpha(), 0.3f);
  EXPECT_LE(s.flashAlpha(), 0.5f);
  EXPECT_TRUE(s.light->enabled()) << "a muzzle light from tier 6";
  EXPECT_FLOAT_EQ(s.light->intensity, 8.0f);
  s.h.seconds(0.2);
  EXPECT_FALSE(s.flash->enabled());
  EXPECT_FALSE(s.light->enabled());

  // The flash has already faded out, so finding it still off shows that a scoped, zoomed shot
  // never turned it on.
  s.weapon->hasScope = true;
  AccessibleObjectsHandler::isZoomed = true;
  s.weapon->call("MuzzFlash");
  EXPECT_FALSE(s.flash->enabled());
}

TEST(WeaponShotEffects, below_tier_6_there_is_no_muzzle_light) {
  // Tier 5 is the last tier without the light; the flash itself must still show.
  Shots s(5);
  s.weapon->call("MuzzFlash");
  EXPECT_TRUE(s.flash->enabled());
  EXPECT_FALSE(s.light->enabled());
}

TEST(WeaponShotEffects, shells_come_above_tier_6_from_the_pool_and_go_back_after_their_duration) {
  {
    Shots s(7, {MultiDimensionalPool{kShell, 3, 0, true, {}}});
    s.weapon->spawnShell = true;
    s.weapon->shellRBPoolIndex = 1;
    // With a duration of 1 s, the checks fall at 0.6 s, after the 0.5 s release but before the
    // return, and at 1.2 s, after the shell has gone back.
    s.weapon->shellDuration = 1;
    s.weapon->call("SpawnShell");
    eng::GameObject* shell = s.pool->objRegistry[1].pooledObjs[0].get();
    ASSERT_TRUE(shell->activeSelf());
    EXPECT_EQ(shell->transform().parent(), &s.weapon->transform()) << "rides with the weapon";
    s.h.seconds(0.6);
    EXPECT_EQ(shell->transform().parent(), nullptr) << "released after 0.5 s";
    s.h.seconds(0.6);
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(shell->transform().parent(), &s.pool->transform());
  }

  // The same setup at tier 6 must leave all pooled shells inactive, which puts the lower limit
  // between 6 and 7. The block above has already ended the first range.
  Shots plain(6, {MultiDimensionalPool{kShell, 3, 0, true, {}}});
  plain.weapon->spawnShell = true;
  plain.weapon->shellRBPoolIndex = 1;
  plain.weapon->call("SpawnShell");
  for (const auto& copy : plain.pool->objRegistry[1].pooledObjs) EXPECT_FALSE(copy->activeSelf());
}

TEST(WeaponShotEffects, under_water_the_flash_takes_the_water_colour_and_above_it_its_own_again) {
  Shots s(6);
  // The inventory above the weapon only lends its water colour here.
  PlayerWeapons* inventory = nullptr;
  {
    eng::World::BuildScope scope(s.world);
    inventory = &s.camera->addComponent<PlayerWeapons>();
    // Disabled so that the inventory does not run its own updates on this rig; the effects only
    // read its colour.
    inventory->setEnabled(false);
  }
  s.h.frames(1);
  inventory->waterMuzzleFlashColor = {0.2f, 0.4f, 0.6f};
  s.weapon->muzzleFlashColor = {1.0f, 0.9f, 0.8f, 0.0f};
  s.walker->holdingBreath = true;
  s.weapon->call("MuzzFlash");
  eng::Vec4 c = s.flash->material(0)->getColor("_TintColor");
  EXPECT_FLOAT_EQ(c.x, 0.2f);
  EXPECT_FLOAT_EQ(c.y, 0.4f);
  EXPECT_FLOAT_EQ(c.z, 0.6f);
  EXPECT_FALSE(s.light->enabled()) << "no muzzle light under water";
  // Two frames into the fade the blue part is still 0.6, so fading must change the alpha without
  // restoring the weapon's own colour.
  s.h.frames(2);
  EXPECT_FLOAT_EQ(s.flash->material(0)->getColor("_TintColor").z, 0.6f) << "the fade keeps the colour";

  // Lets the underwater flash end before the dry shot, which must then put back the weapon's red
  // of 1.0 and blue of 0.8.
  s.h.seconds(0.2);
  s.walker->holdingBreath = false;
  s.weapon->call("MuzzFlash");
  c = s.flash->material(0)->getColor("_TintColor");
  EXPECT_FLOAT_EQ(c.x, 1.0f);
  EXPECT_FLOAT_EQ(c.z, 0.8f);
}
