// The second kit's player: falls, regeneration and the standing-up check.

#include "game/devtools/playercontroller.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/devtools/waitAndDestroy.h"
#include "tests/support/SimHarness.h"

namespace {

constexpr int kPlayerLayer = 11;

// The player and its health text stay null until dropFrom has run, so each test calls that first.
// The floor is there from the start.
struct SecondKit : ::testing::Test {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  playercontroller* player = nullptr;
  eng::Text* health = nullptr;

  SecondKit() {
    eng::GameObject& floor = w.create("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, so a drop height is also
    // the distance to the ground.
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<eng::BoxCollider>().setSize({100, 1, 100});
  }
  void dropFrom(float height, float falldamage) {
    eng::GameObject& o = w.create("Second Kit Player");
    o.transform().setPosition({0, height, 0});
    o.setLayer(kPlayerLayer);
    o.addComponent<eng::CharacterController>();
    player = &o.addComponent<playercontroller>();
    // As a scene sets it: the player's own body never blocks standing up.
    player->mask = eng::kDefaultRaycastLayers.without(kPlayerLayer);
    player->falldamage = falldamage;
    // Without regeneration, health lost in a fall stays lost until the test reads it. The test of
    // regeneration sets its own rate afterwards.
    player->regen = 0.0f;
    health = &w.create("Health").addComponent<eng::Text>();
    player->healthtext = health;
  }
};

TEST_F(SecondKit, a_fall_longer_than_two_seconds_costs_air_time_times_twice_the_fall_damage) {
  dropFrom(60.0f, 50.0f);  // about 2.4 s in the air at 20 m/s²
  h.seconds(4.0);
  ASSERT_LT(player->hitpoints, 1000.0f);
  // Solves the damage rule for the time in the air. A 60 m drop at 20 m/s² takes about 2.45 s, so
  // about 245 points go, and 245 / 100 gives 2.45 back.
  const float airTime = (1000.0f - player->hitpoints) / (50.0f * 2.0f);
  EXPECT_GT(airTime, 2.0f);
  EXPECT_LT(airTime, 3.0f);
}

TEST_F(SecondKit, a_fall_of_two_seconds_or_less_costs_nothing) {
  dropFrom(20.0f, 50.0f);  // about 1.4 s
  h.seconds(3.0);
  EXPECT_EQ(player->hitpoints, 1000.0f);
  // The text shows hit points divided by ten, so a full 1000 reads as 100.
  EXPECT_EQ(health->text, "100");
}

TEST_F(SecondKit, health_comes_back_at_its_rate_and_the_text_shows_a_tenth) {
  dropFrom(0.2f, 0.0f);
  player->regen = 100.0f;
  // Gives the short drop time to end, so the damage below hits a player already on the floor.
  h.seconds(0.5);
  player->Damage(300.0f);
  h.seconds(1.0);
  // 1000 - 300 leaves 700, and one second at 100 a second brings 800. The tolerance of 5 allows
  // for about three frames of regeneration.
  EXPECT_NEAR(player->hitpoints, 800.0f, 5.0f);
  EXPECT_EQ(health->text, std::to_string(static_cast<int>(std::lround(player->hitpoints / 10.0f))));
}

TEST_F(SecondKit, crouching_under_a_low_ceiling_cannot_be_undone) {
  dropFrom(0.2f, 0.0f);
  h.seconds(0.5);
  // The first call, with nothing overhead, crouches. The ceiling is built only afterwards, so the
  // second call is the one that has to find it and refuse to stand up.
  player->crouchcheck();
  ASSERT_TRUE(player->crouching);
  eng::GameObject& ceiling = w.create("Ceiling");
  // A box 0.2 thick centred at 2.0 has its underside at y = 1.9, above the crouched player but in
  // the way of a standing one.
  ceiling.transform().setPosition({0, 2.0f, 0});
  ceiling.addComponent<eng::BoxCollider>().setSize({4, 0.2f, 4});
  h.frames(2);
  player->crouchcheck();
  EXPECT_TRUE(player->crouching);
}

TEST(waitAndDestroy, removes_its_object_after_its_wait) {
  eng::test::SimHarness h;
  eng::GameObject& boat = h.world().create("Boat");
  boat.addComponent<waitAndDestroy>().waitTime = 2.0f;
  // The two checks fall at 1.9 s and 2.1 s, one on each side of the 2 s wait.
  h.seconds(1.9);
  EXPECT_NE(h.world().find("Boat"), nullptr);
  h.seconds(0.2);
  EXPECT_EQ(h.world().find("Boat"), nullptr);
}

}  // namespace
