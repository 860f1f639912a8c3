/*
 * Runs a dissolve forward and in reverse and checks that its value, the material property and the
 * completion count agree. The fixture sets a duration of one second, so seconds stepped equal the
 * expected value, and steps of 1.1 leave slack for the last frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Dissolve.h"
#include "engine/render/Renderer.h"
#include "tests/support/SimHarness.h"

namespace eng::test {
namespace {

struct DissolveFixture {
  SimHarness h;
  MeshRenderer* renderer = nullptr;
  Dissolve* dissolve = nullptr;
  int completions = 0;

  DissolveFixture() {
    GameObject& body = h.world().create("Body");
    renderer = &body.addComponent<MeshRenderer>();
    renderer->setSharedMaterial(Material::make("Skin", "Custom/Dissolve"));
    dissolve = &body.addComponent<Dissolve>();
    dissolve->duration = 1.0f;
    dissolve->onComplete.add([this] { ++completions; });
  }
  // The default of -1 lies outside the range 0 to 1, so a property that was never written cannot
  // pass for a real value.
  float materialValue() { return renderer->material()->getFloat("_DissolveAmount", -1.0f); }
};

TEST(Dissolve, runs_to_one_over_its_duration_and_completes_once) {
  DissolveFixture f;
  f.dissolve->play();
  f.h.seconds(0.5);
  EXPECT_NEAR(f.dissolve->value(), 0.5f, 0.02f);
  EXPECT_NEAR(f.materialValue(), f.dissolve->value(), 1e-6f);
  EXPECT_EQ(f.completions, 0);
  f.h.seconds(0.6);
  EXPECT_FLOAT_EQ(f.dissolve->value(), 1.0f);
  EXPECT_FALSE(f.dissolve->isRunning());
  // Another second at rest would expose a completion that repeats.
  f.h.seconds(1.0);
  EXPECT_EQ(f.completions, 1);
}

TEST(Dissolve, reverse_materialises_and_completes_again) {
  DissolveFixture f;
  f.dissolve->setValue(1.0f);
  f.dissolve->playReverse();
  f.h.seconds(1.1);
  EXPECT_FLOAT_EQ(f.materialValue(), 0.0f);
  EXPECT_EQ(f.completions, 1);
  f.dissolve->play();
  f.h.seconds(1.1);
  EXPECT_EQ(f.completions, 2);
}

TEST(Dissolve, stands_still_at_time_scale_zero_unless_unscaled) {
  DissolveFixture f;
  f.h.world().setTimeScale(0.0f);
  f.dissolve->play();
  f.h.seconds(2.0);
  EXPECT_FLOAT_EQ(f.dissolve->value(), 0.0f);
  // The run is still pending at value 0, so changing the clock lets it go on without another
  // play().
  f.dissolve->useUnscaledTime = true;
  f.h.seconds(1.1);
  EXPECT_EQ(f.completions, 1);
}

}  // namespace
}  // namespace eng::test
