/*
 * Checks how a damageable object turns hits into events, a death and a heading left for its wreck.
 * The tests build a Target, whose constructor places the object and hooks four damage events to
 * one list of names. The start() call must come before the first hit, because health is filled in
 * then. The order of names in the list is what gets compared.
 */
#include "game/level/soldiers/CustomDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/soldiers/SetInitRotation.h"
#include "tests/support/SimHarness.h"

namespace {

struct Target {
  eng::test::SimHarness h;
  CustomDamage* target = nullptr;
  std::vector<std::string> raised;

  Target() {
    // This static outlives a test, so without the reset a heading left by an earlier death could
    // pass for a new one.
    SetInitRotation::initY = 0.0f;
    eng::World::BuildScope scope(h.world());
    eng::GameObject& o = h.world().create("Radar");
    o.transform().setRotation(eng::math::euler(0, 40, 0));
    target = &o.addComponent<CustomDamage>();
    target->quaterDamage.addListener([this] { raised.push_back("quater"); });
    target->halfDamage.addListener([this] { raised.push_back("half"); });
    target->threeQuaterDamage.addListener([this] { raised.push_back("threeQuater"); });
    target->Ondeath.addListener([this] { raised.push_back("death"); });
  }
  void start() { h.frames(1); }
};

TEST(CustomDamage, quarter_events_fire_only_at_exact_levels_then_death_once) {
  struct Case {
    float hit;
    int hits;
    std::vector<std::string> expected;
  };
  // From 10000, hits of 2500 land on 7500, 5000, 2500 and 0, while hits of 3000 leave 7000, 4000
  // and 1000, miss the three levels and stop at 0 rather than -2000.
  const Case cases[] = {
      {2500, 4, {"quater", "half", "threeQuater", "death"}},
      {3000, 4, {"death"}},
      {5000, 2, {"half", "death"}},
      {2500, 7, {"quater", "half", "threeQuater", "death"}},  // hits on the wreck do nothing
  };
  for (const Case& c : cases) {
    Target f;
    f.start();
    for (int i = 0; i < c.hits; ++i) f.target->ApplyDamage(c.hit);
    EXPECT_EQ(f.raised, c.expected) << c.hits << " hits of " << c.hit;
    EXPECT_EQ(f.target->currentHealth, 0.0f);
  }
}

TEST(CustomDamage, its_death_logs_and_leaves_its_heading_for_the_wreck) {
  Target f;
  f.start();
  eng::Log::clear();
  f.target->call("ApplyDamage", 10000.0f);
  EXPECT_TRUE(f.h.logged("death"));
  EXPECT_NEAR(SetInitRotation::initY, 40.0f, 1e-3f);
}

TEST(CustomDamage, it_starts_at_full_health_and_shows_its_indicator) {
  Target f;
  eng::GameObject* marker = nullptr;
  {
    eng::World::BuildScope scope(f.h.world());
    marker = &f.h.world().create("Indicator");
    marker->setActive(false);
    f.target->indicator = marker;
    // Set before the first frame, when currentHealth is taken from it. A hit of 10 then leaves 30
    // of 40, exactly three quarters, which raises quaterDamage.
    f.target->totalHealth = 40.0f;
  }
  f.start();
  EXPECT_EQ(f.target->currentHealth, 40.0f);
  EXPECT_TRUE(marker->activeSelf());
  f.target->ApplyDamage(10.0f);
  EXPECT_EQ(f.raised, std::vector<std::string>{"quater"});
}

}  // namespace
