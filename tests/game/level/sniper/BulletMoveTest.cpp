#include "game/level/sniper/BulletMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/EventHolder.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace {

/// What the bullet and the clock looked like when it had flown a distance.
struct Sample {
  float flown;
  float speed;
  float timeScale;
};

struct Flight {
  eng::test::SimHarness h;
  BulletMove* bullet = nullptr;
  eng::GameObject* rig = nullptr;
  std::vector<Sample> samples;
  float slowest = 1e9f, fastest = 0.0f;
  float scaleAtHit = -1.0f;
  /// The distance flown the frame before the hit.
  float lastFlown = -1.0f;

  eng::Handle<BulletMove> bulletHandle;
  eng::Handle<eng::GameObject> rigHandle;

  explicit Flight(float distance) {
    level_test::resetLevelStatics();
    eng::World& w = h.world();
    rig = &w.create("Kill Camera");
    rig->addComponent<EventHolder>();
    eng::GameObject& target = w.create("Bullet Target", &rig->transform());
    target.transform().setPosition({0, 0, distance});
    eng::GameObject& b = w.create("Bullet", &rig->transform());
    bullet = &b.addComponent<BulletMove>();
    bullet->target = &target.transform();
    bulletHandle = bullet;
    rigHandle = rig;
  }

  /// Flies until the hit (the bullet removes itself), sampling each frame.
  void fly() {
    for (int frame = 0; frame < 20000; ++frame) {
      h.frames(1);
      if (!bulletHandle) {
        scaleAtHit = eng::Time::timeScale();
        return;
      }
      samples.push_back({bullet->currentDistance, bullet->speed, eng::Time::timeScale()});
      if (frame > 0) {
        slowest = std::min(slowest, bullet->speed);
        fastest = std::max(fastest, bullet->speed);
      }
      lastFlown = bullet->currentDistance;
    }
  }

  /// The first sample at or beyond `flown`.
  Sample at(float flown) const {
    for (const Sample& s : samples)
      if (s.flown >= flown) return s;
    return {-1, -1, -1};
  }
};

}  // namespace

TEST(BulletMove, a_300_m_shot_speeds_up_over_its_middle_third_and_crawls_over_its_last_20) {
  Flight f(300.0f);
  f.h.frames(1);
  EXPECT_FLOAT_EQ(f.bullet->targetDistance, 300.0f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(f.bullet->speed, 50.0f);
  f.fly();

  // Until the first third it flies at 50; from 1.5 s of game time the clock
  // eases back toward 1.
  const Sample early = f.at(10.0f);
  EXPECT_FLOAT_EQ(early.speed, 50.0f);
  EXPECT_FLOAT_EQ(early.timeScale, 0.5f);
  const Sample beforeThird = f.at(99.0f);
  EXPECT_FLOAT_EQ(beforeThird.speed, 50.0f);
  EXPECT_GT(beforeThird.timeScale, 0.9f);
  // From 100 the speed eases toward 70.
  const Sample fast = f.at(130.0f);
  EXPECT_GT(fast.speed, 65.0f);
  EXPECT_LE(fast.speed, 70.0f);
  // From 200 back toward 50, the clock toward 1.
  const Sample slowAgain = f.at(240.0f);
  EXPECT_LT(slowAgain.speed, 55.0f);
  EXPECT_GE(slowAgain.speed, 50.0f);
  EXPECT_GT(slowAgain.timeScale, 0.95f);
  // Over the last 20 it crawls at 10 with the clock at 0.7.
  const Sample crawl = f.at(281.0f);
  EXPECT_FLOAT_EQ(crawl.speed, 10.0f);
  EXPECT_FLOAT_EQ(crawl.timeScale, 0.7f);
  // The hit at 299, with the clock at 0.9; the bullet is gone, the rig goes
  // 2 s later (no objective: not the level's last).
  EXPECT_LT(f.lastFlown, 299.0f);
  EXPECT_GT(f.lastFlown, 298.5f);
  EXPECT_FLOAT_EQ(f.scaleAtHit, 0.9f);
  EXPECT_FALSE(f.bulletHandle);
  EXPECT_TRUE(f.rigHandle);
  f.h.seconds(2.5);
  EXPECT_FALSE(f.rigHandle);
}

TEST(BulletMove, a_shot_of_200_m_or_less_keeps_its_speed_and_never_crawls) {
  for (const float distance : {200.0f, 120.0f}) {
    Flight f(distance);
    f.fly();
    EXPECT_FLOAT_EQ(f.fastest, 50.0f) << distance;
    EXPECT_FLOAT_EQ(f.slowest, 50.0f) << distance;
    EXPECT_GT(f.lastFlown, distance - 2.0f) << distance;
    EXPECT_FLOAT_EQ(f.scaleAtHit, 0.9f) << distance;
    for (const Sample& s : f.samples) EXPECT_NE(s.timeScale, 0.7f) << distance << " at " << s.flown;
  }
}
