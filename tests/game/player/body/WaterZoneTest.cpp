// A water volume's surface effects: swimming with the head out, ripples,
// splashes and the splash trail come at their own delays; under water none.

#include "game/player/body/WaterZone.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/game/player/body/PlayerRigFixture.h"

namespace {

using player_test::box;
using player_test::Rig;

eng::ParticleSystem& effect(eng::World& w, const char* name) {
  eng::ParticleSystem& p = w.create(name).addComponent<eng::ParticleSystem>();
  p.playOnAwake = false;
  p.startLifetime = 100.0f;  // every particle emitted stays countable
  return p;
}

TEST(WaterZone, swimming_at_the_surface_makes_ripples_splashes_and_a_trail_at_their_delays) {
  Rig r;
  eng::ParticleSystem* ripple = nullptr;
  eng::ParticleSystem* splash = nullptr;
  eng::ParticleSystem* trail = nullptr;
  {
    eng::World::BuildScope scope(r.world);
    WaterZone& water = box(r.world, "Water", {0, 0.75f, 0}, {10, 1.5f, 10}, true).addComponent<WaterZone>();
    ripple = &effect(r.world, "Ripples");
    splash = &effect(r.world, "Splash");
    trail = &effect(r.world, "Splash Trail");
    water.rippleEffect = ripple;
    water.splashEffect = splash;
    water.splashTrail = trail;
    water.rippleDelay = 0.5f;
    water.splashDelay = 0.8f;
    water.splashTrailDelay = 0.2f;
  }
  r.run(0.05);
  ASSERT_TRUE(r.walker->swimming);
  ASSERT_FALSE(r.walker->holdingBreath);
  r.run(1.9);
  EXPECT_EQ(splash->particleCount(), 3);  // 0, 0.8, 1.6 s
  EXPECT_EQ(ripple->particleCount(), 4);  // 0, 0.5, 1.0, 1.5 s
  EXPECT_GE(trail->particleCount(), 9);
  EXPECT_NEAR(splash->transform().position().y, 1.5f + 0.02f, 1e-3f) << "on the surface";
}

}  // namespace
