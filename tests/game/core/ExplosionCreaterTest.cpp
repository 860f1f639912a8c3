// The explosion burst: each direct child system emits its emission rate
// rounded to the nearest whole number, halves to the even one.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ExplosionCreater.h"
#include "tests/support/SimHarness.h"

namespace {

eng::ParticleSystem& addSystem(eng::World& w, eng::Transform& parent, float rate) {
  eng::ParticleSystem& s = w.create("Sparks", &parent).addComponent<eng::ParticleSystem>();
  // Keeps the system from playing by itself, so the particles counted come from the burst.
  s.playOnAwake = false;
  s.rateOverTime = rate;
  return s;
}

TEST(ExplosionCreater, children_burst_their_rate_rounded_half_to_even_where_it_stands) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& blast = w.create("Blast");
  blast.transform().setPosition({4, 1, -2});
  // The first three are ties: 2.5 goes to 2, 3.5 to 4 and 0.5 to 0, where rounding halves up would
  // give 3, 4 and 1. The last two round to the nearest number.
  const float rates[] = {2.5f, 3.5f, 0.5f, 2.4f, 2.6f};
  const int expected[] = {2, 4, 0, 2, 3};
  std::vector<eng::ParticleSystem*> systems;
  for (float rate : rates) systems.push_back(&addSystem(w, blast.transform(), rate));
  eng::ParticleSystem& grandchild = addSystem(w, systems[0]->transform(), 7.0f);
  ExplosionCreater& creater = blast.addComponent<ExplosionCreater>();
  // The first burst comes by itself within this frame, with no call to ExplosionEffect.
  h.frames(1);

  for (size_t i = 0; i < systems.size(); ++i) EXPECT_EQ(systems[i]->particleCount(), expected[i]) << rates[i];
  EXPECT_EQ(grandchild.particleCount(), 0) << "only direct children burst";
  // partSys is left at the last child that was visited.
  EXPECT_EQ(creater.partSys.get(), systems.back());

  creater.ExplosionEffect(0, 5, 0);
  EXPECT_EQ(blast.transform().position(), eng::Vec3(0, 5, 0));
  // The second burst adds to the first: a rate of 3.5 gives 4 + 4 = 8.
  EXPECT_EQ(systems[1]->particleCount(), 8);
}

}  // namespace
