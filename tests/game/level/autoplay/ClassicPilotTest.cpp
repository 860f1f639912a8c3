#include "game/level/autoplay/ClassicPilot.h"

#include <gtest/gtest.h>

#include "tests/game/level/soldiers/SoldierFixture.h"

namespace {

using soldier_test::Field;
using soldier_test::Soldier;

// Two soldiers standing off to the player's right, the nearer one first in
// line; the pilot plays after each frame, as the program runs it.
struct Piloted : Field {
  Soldier& near;
  Soldier& far;
  ClassicPilot pilot;

  Piloted()
      : near(soldier({.at = {4, 0, 9}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "Near"})),
        far(soldier({.at = {-8, 0, 14}, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "Far"})) {
    hub->totalSoldiers = 10;
    look->InputComponent = input;
    weapon->bulletsPerClip = weapon->bulletsLeft = 12;
    weapon->ammo = 48;
    AccessibleObjectsHandler::slowmo = false;
    h.frames(2);
    hub->enableHud(true);
  }

  void play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      h.frames(1);
      pilot.afterFrame(world);
    }
  }

  /// Degrees between the view and the chest of `s`.
  float offAim(const Soldier& s) const {
    const eng::Transform& cam = camera->transform();
    const eng::Vec3 chest = s.head().transform().position() - eng::Vec3(0, ClassicPilot::kChestBelowHead, 0);
    return eng::math::angle(cam.forward(), chest - cam.position());
  }
};

TEST(ClassicPilot, turns_the_view_onto_the_nearest_soldier_it_sees_and_holds_fire_on_it) {
  Piloted f;
  ASSERT_GT(f.offAim(f.near), 20.0f);
  f.play(1.5);
  EXPECT_LT(f.offAim(f.near), ClassicPilot::kFireCone + 0.5f);
  EXPECT_GT(f.offAim(f.far), 30.0f);
  bool pulled = false;
  for (int i = 0; i < 6; ++i) {
    f.h.frames(1);
    f.pilot.afterFrame(f.world);
    pulled = pulled || f.touch().button("Fire");
  }
  EXPECT_TRUE(pulled);
}

TEST(ClassicPilot, an_empty_magazine_stops_the_trigger_and_taps_reload) {
  Piloted f;
  f.play(1.5);
  f.weapon->bulletsLeft = 0;
  f.pilot.afterFrame(f.world);
  f.h.frames(1);
  EXPECT_FALSE(f.touch().button("Fire"));
  EXPECT_TRUE(f.touch().buttonDown("Reload"));
}

TEST(ClassicPilot, plays_nothing_while_the_hud_is_off) {
  Piloted f;
  f.hub->enableHud(false);
  const eng::Quat before = f.camera->transform().rotation();
  f.play(2.0);
  EXPECT_EQ(f.hub->aiDeathCount, 0);
  EXPECT_LT(eng::math::angle(before, f.camera->transform().rotation()), 0.5f);
}

TEST(ClassicPilot, reports_kills_health_and_the_magazine) {
  Piloted f;
  f.player->hitPoints = 73.4f;
  f.weapon->bulletsLeft = 9;
  f.hub->aiDeathCount = 2;
  const autoplay::Progress p = ClassicPilot::progress(f.world);
  EXPECT_EQ(p.kills, 2);
  EXPECT_EQ(p.health, 73);
  EXPECT_EQ(p.ammo, 9);
  EXPECT_EQ(p.wave, -1);
}

}  // namespace
