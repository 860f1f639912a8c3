/*
 * Runs the automatic player of the classic level against real soldiers and reads what it did from
 * the view direction, the touch buttons and the hub. Each step is one harness frame followed by
 * afterFrame, so a touch the pilot makes is felt in the frame after it. One field has two soldiers
 * in the open, for aiming, firing and reloading; the other hides its only soldier behind a wall,
 * for finding a way round. The pilot acts only once the HUD is on, so both fields switch it on as
 * the last step of their setup.
 */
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
    // This flag is static, so a value left by an earlier test would otherwise carry over into this
    // one.
    AccessibleObjectsHandler::slowmo = false;
    h.frames(2);
    hub->enableHud(true);
  }

  // Counts frames at 60 a second and drops any fraction: 1.5 s is 90 frames.
  void play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      h.frames(1);
      pilot.afterFrame(world);
    }
  }

  /// Degrees between the view and the chest of `s`.
  float offAim(const Soldier& s) const {
    const eng::Transform& cam = camera->transform();
    // Measured from the head down by the pilot's own constant, so the test and the pilot mean the
    // same point on the body.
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
  // The trigger need not be down in every frame, so one pull within six frames is enough.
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
  // The pilot must see the empty magazine first; the frame after it then brings the released
  // trigger and the reload tap to the buttons read below.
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

// The only soldier stands behind a wall straight ahead, out of sight; a
// crate stands in the way to the wall's end.
struct Hidden : Field {
  // The wall is 8 wide and centred on x = 0, so its ends are at x = -4 and 4. It stands at z = 8,
  // between the player at the origin and the soldier at z = 12.
  static std::string map() {
    return R"({"name": "pilot_hidden",
      "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
      "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [80, 0.5, 80]},
                {"name": "Wall", "position": [0, 1.5, 8], "size": [8, 3, 0.6]}]})";
  }
  Soldier& hidden;
  ClassicPilot pilot;

  Hidden()
      : Field({0, 0, 0}, map()),
        hidden(soldier({.at = {0, 0, 12}, .yaw = 180, .idle = Marlowen::BaseScript::IdleBehaviour::Custom, .name = "Hidden"})) {
    hub->totalSoldiers = 10;
    look->InputComponent = input;
    player->invulnerable = true;  // the soldier fires back
    weapon->bulletsPerClip = weapon->bulletsLeft = 12;
    AccessibleObjectsHandler::slowmo = false;
    h.frames(2);
    hub->enableHud(true);
  }
};

TEST(ClassicPilot, walks_the_way_around_the_wall_to_a_soldier_it_cannot_see_and_then_turns_on_it) {
  Hidden f;
  bool aroundTheEnd = false;
  // Ends at the first shot, or after 480 frames, which is 8 s.
  for (int i = 0; i < 8 * 60 && !f.touch().button("Fire"); ++i) {
    f.h.frames(1);
    f.pilot.afterFrame(f.world);
    const eng::Vec3 at = f.bodyObject->transform().position();
    // Beyond 4 to either side the body is clear of the wall's end; z above 4 rules out a mere
    // sidestep near the start. The flag stays set once this has held in a single frame.
    aroundTheEnd = aroundTheEnd || (std::abs(at.x) > 4.0f && at.z > 4.0f);
  }
  EXPECT_TRUE(aroundTheEnd) << "it went for the end of the wall, not into it";
  EXPECT_TRUE(f.touch().button("Fire")) << "and fired once it saw the soldier";
}

TEST(ClassicPilot, reports_kills_health_and_the_magazine) {
  Piloted f;
  f.player->hitPoints = 73.4f;
  f.weapon->bulletsLeft = 9;
  f.hub->aiDeathCount = 2;
  // The report is static and reads the world alone, so the pilot need not have played a frame.
  const autoplay::Progress p = ClassicPilot::progress(f.world);
  EXPECT_EQ(p.kills, 2);
  // Health is reported as a whole number: 73.4 becomes 73.
  EXPECT_EQ(p.health, 73);
  EXPECT_EQ(p.ammo, 9);
  EXPECT_EQ(p.wave, -1);
}

}  // namespace
