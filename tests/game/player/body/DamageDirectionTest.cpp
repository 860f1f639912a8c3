// The damage-direction arrow.

#include "game/player/body/DamageDirection.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/SimHarness.h"

namespace {

struct Arrow {
  eng::test::SimHarness h;
  DamageDirection& direction = h.world().create("Player").addComponent<DamageDirection>();
  eng::GameObject& arrow = h.world().create("Arrow");
  eng::GameObject& bullet = h.world().create("Bullet");

  Arrow() {
    direction.damageDirectionObject = &arrow;
    // Hidden at first, so that a visible arrow can only be the work of a hit.
    arrow.setActive(false);
    h.frames(1);
  }
  void hitBy(eng::Vec3 flying) {
    // The bullet's forward direction is the way it flies, so the arrow has to point the opposite
    // way.
    bullet.transform().setForward(flying);
    direction.setDamageDirection(&bullet);
  }
};

TEST(DamageDirection, the_arrow_rolls_toward_where_the_bullet_came_from) {
  Arrow a;
  const struct {
    eng::Vec3 flying;
    float roll;
  } cases[] = {
      {{0, 0, -1}, 0},    // from ahead
      {{-1, 0, 0}, 270},  // from the right
      {{1, 0, 0}, 90},    // from the left
      {{0, 0, 1}, 180},   // from behind
      {{-1, -1, 0}, 270}, // from the right and above: only the level direction counts
  };
  for (const auto& c : cases) {
    a.hitBy(c.flying);
    EXPECT_TRUE(a.arrow.activeSelf());
    // Adding 360 before the remainder brings negative angles into range, so a roll of -90 is
    // compared as 270.
    EXPECT_NEAR(std::fmod(a.arrow.transform().localEulerAngles().z + 360.0f, 360.0f), c.roll, 0.01f)
        << c.flying.x << " " << c.flying.y << " " << c.flying.z;
  }
}

TEST(DamageDirection, the_arrow_hides_a_second_after_the_first_hit_and_later_hits_do_not_keep_it) {
  Arrow a;
  a.hitBy({0, 0, -1});
  a.h.seconds(0.6);
  a.hitBy({1, 0, 0});
  // This is 1.05 s after the first hit but only 0.45 s after the second. If the second hit had
  // restarted the second, the arrow would stay until 1.6 s.
  a.h.seconds(0.45);
  EXPECT_FALSE(a.arrow.activeSelf());
  // Once the arrow is hidden, the next hit shows it again and starts a new second.
  a.hitBy({1, 0, 0});
  EXPECT_TRUE(a.arrow.activeSelf());
  a.h.seconds(1.05);
  EXPECT_FALSE(a.arrow.activeSelf());
}

TEST(DamageDirection, a_missing_bullet_is_caught_and_logged) {
  Arrow a;
  // The call has to return normally. The log line is the only sign of the failure.
  a.direction.setDamageDirection(nullptr);
  EXPECT_TRUE(eng::Log::contains("Exception caught for damage directions..."));
}

}  // namespace
