// The frame-rate averager, the level-start low-frame-rate check and the
// switch, on synthetic frames of fixed length.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/AdsAdopter.h"
#include "game/core/CalculateFPS.h"
#include "game/core/LowFPSsetting.h"
#include "game/core/deviceinfo.h"
#include "game/services/adsManager.h"
#include "tests/support/SimHarness.h"

namespace {

constexpr float k15Fps = 1.0f / 15.0f;
constexpr float k60Fps = 1.0f / 60.0f;

// Counts lines equal to the whole text, which lets a test check that a message came exactly once
// or not at all.
long countLogged(const std::string& text) {
  const auto& lines = eng::Log::lines();
  return std::count_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text == text; });
}

CalculateFPS& addAverager(eng::test::SimHarness& h) {
  return h.world().create("FPS").addComponent<CalculateFPS>();
}

TEST(CalculateFPS, fifteen_fps_marks_the_run_low_after_one_window_and_stops_measuring) {
  eng::test::SimHarness h(1, k15Fps);
  CalculateFPS& fps = addAverager(h);
  // Just short of the 3 s window, so nothing is judged yet even though each frame is slow.
  h.seconds(2.9);
  EXPECT_FALSE(CalculateFPS::_isLowFPS);
  EXPECT_TRUE(fps.enabled());

  h.seconds(0.3);
  EXPECT_TRUE(CalculateFPS::_isLowFPS);
  // Set along with the low mark. A later averager looks for recovery only after such a mark.
  EXPECT_TRUE(CalculateFPS::checkIfFPSImproved);
  EXPECT_NEAR(fps.AvarageFPS, 15.0f, 0.01f);
  EXPECT_FALSE(fps.enabled());
}

TEST(CalculateFPS, sixty_fps_never_marks_the_run_low) {
  eng::test::SimHarness h(1, k60Fps);
  CalculateFPS& fps = addAverager(h);
  h.seconds(10);
  EXPECT_FALSE(CalculateFPS::_isLowFPS);
  EXPECT_NEAR(fps.AvarageFPS, 60.0f, 0.01f);
  // Three windows have closed at full speed, but without an earlier low mark a good result is not
  // an improvement.
  EXPECT_EQ(countLogged(">>>>>+++++====FPS Improved"), 0);
}

// A level on a tier-4 device whose frame rate falls to 15 FPS a little after
// the level start: the averager closes its window at about 4.5 s, so the
// check's test at 3 s finds nothing and its test at 6 s switches.
TEST(LowFPSsetting, level_start_check_switches_at_the_test_that_first_finds_a_low_frame_rate) {
  eng::test::SimHarness h(1, k15Fps);
  deviceinfo::deviceLevel = 4;
  int bannerHides = 0, destroys = 0;
  // Filled with a function that does nothing, so that the switch can be seen to empty it.
  AdsAdopter::bannerDel = [] {};
  AdsAdopter::hideBannerDel = [&bannerHides] { ++bannerHides; };
  AdsAdopter::destroyAllAdsDel = [&destroys] { ++destroys; };
  // Adding the component binds the AdsAdopter slots, through which the call below reaches it.
  h.world().create("LowFPS").addComponent<LowFPSsetting>();

  AdsAdopter::checkAndsetDeviceForLowFPS();
  h.seconds(1.5);
  // Added at 1.5 s, so its 3 s window closes at about 4.5 s, between the check's tests at 3 s and
  // 6 s.
  addAverager(h);
  h.seconds(3.5);  // 5 s after the start: low since about 4.5 s
  EXPECT_TRUE(CalculateFPS::_isLowFPS);
  EXPECT_EQ(deviceinfo::deviceLevel, 4);
  EXPECT_EQ(bannerHides, 0);

  h.seconds(1.2);
  EXPECT_EQ(deviceinfo::deviceLevel, 1);
  EXPECT_EQ(bannerHides, 1);
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(AdsAdopter::bannerDel) << "the show slots are emptied";
  EXPECT_TRUE(AdsAdopter::hideBannerDel);

  // Runs past the time of the 9 s test, which would hide the banner a second time if the check
  // were still going.
  h.seconds(5);
  EXPECT_EQ(bannerHides, 1) << "the check ends with the switch";
}

TEST(LowFPSsetting, check_gives_up_after_its_nine_second_test_and_never_runs_on_tier_1) {
  for (int tier : {4, 1}) {
    eng::test::SimHarness h(1, k60Fps);
    deviceinfo::deviceLevel = tier;
    // The low mark is static, and this test sets it by hand because it has no averager.
    CalculateFPS::_isLowFPS = false;
    int bannerHides = 0;
    AdsAdopter::hideBannerDel = [&bannerHides] { ++bannerHides; };
    h.world().create("LowFPS").addComponent<LowFPSsetting>();
    AdsAdopter::checkAndsetDeviceForLowFPS();

    // Tier 1 is marked low from the start, so it is the tier that keeps the check from switching
    // here.
    if (tier == 1) CalculateFPS::_isLowFPS = true;
    h.seconds(9.2);
    CalculateFPS::_isLowFPS = true;  // too late for a tier-4 check
    h.seconds(2);
    EXPECT_EQ(bannerHides, 0) << "tier " << tier;
    EXPECT_EQ(deviceinfo::deviceLevel, tier);
  }
}

TEST(LowFPSsetting, its_slots_are_emptied_when_it_goes_and_only_while_they_are_its_own) {
  eng::test::SimHarness h(1, k60Fps);
  eng::GameObject& first = h.world().create("LowFPS");
  first.addComponent<LowFPSsetting>();
  h.world().destroy(&first);
  h.frames(1);
  EXPECT_FALSE(AdsAdopter::lowFPSSettingDel);
  EXPECT_FALSE(AdsAdopter::checkAndsetDeviceForLowFPSDel);
  eng::Log::clear();
  // With the slots empty, the calls only log that the delegate is null.
  AdsAdopter::lowFPSSetting();
  AdsAdopter::checkAndsetDeviceForLowFPS();
  EXPECT_TRUE(h.logged("lowFPSSettingDel delegate is null"));
  EXPECT_TRUE(h.logged("checkAndsetDeviceForLowFPSDel delegate is null"));
  EXPECT_FALSE(h.logged("lowFPSSettingDel delegate Invoked"));

  // A newer switch took the slots: the older one going leaves them bound.
  deviceinfo::deviceLevel = 4;
  eng::GameObject& older = h.world().create("Older");
  older.addComponent<LowFPSsetting>();
  // Binds the same slots again, so by the time the older component is destroyed they are no longer
  // its own.
  h.world().create("Newer").addComponent<LowFPSsetting>();
  h.world().destroy(&older);
  h.frames(1);
  ASSERT_TRUE(AdsAdopter::lowFPSSettingDel);
  ASSERT_TRUE(AdsAdopter::checkAndsetDeviceForLowFPSDel);
  AdsAdopter::lowFPSSetting();
  EXPECT_EQ(deviceinfo::deviceLevel, 1) << "the newer switch ran";
}

// The advertising manager as the re-request reaches it: it counts refills.
struct RecoveryFixture {
  eng::test::SimHarness h{1, k15Fps};
  int refills = 0;

  RecoveryFixture() {
    adsManager& manager = h.world().create("adsManager").addComponent<adsManager>();
    // Only the re-request may refill: the manager's own start-up fill stays off.
    manager.setEnabled(false);
    // Replaces the manager's method with a counter. It also fills bannerDel, which lets a test see
    // that the slots emptied by the switch are filled again.
    manager.method("delegatesAssignmentToBeInvoked", [this] {
      ++refills;
      AdsAdopter::bannerDel = [] {};
    });
    adsManager::Instance = &manager;
    eng::World::BuildScope scope(h.world());
    deviceinfo& info = h.world().create("deviceinfo").addComponent<deviceinfo>();
    // Recovery computes the tier again. With a simulated 4 the result is fixed and differs from
    // the 1 that the switch leaves behind.
    info.simulateAndTest = true;
    info.deviceLevelSimulation = 4;
  }
};

TEST(CalculateFPS, recovery_after_the_switch_rerequests_the_adverts_once) {
  RecoveryFixture f;
  LowFPSsetting& low = f.h.world().create("LowFPS").addComponent<LowFPSsetting>();
  addAverager(f.h);
  f.h.seconds(3.2);
  ASSERT_TRUE(CalculateFPS::_isLowFPS);
  // Called directly instead of waiting for the level-start check. It lowers the tier and empties
  // the show slots, the state that recovery has to undo.
  low.lowFpsSetting();
  ASSERT_EQ(deviceinfo::deviceLevel, 1);
  ASSERT_FALSE(AdsAdopter::bannerDel);

  // The next scene runs smoothly with an averager of its own.
  f.h.world().time().frameStep = k60Fps;
  // The first averager disabled itself when it marked the run low, so a new one has to measure the
  // recovery.
  CalculateFPS& next = addAverager(f.h);
  f.h.seconds(2.9);
  EXPECT_EQ(f.refills, 0) << "recovery is judged only on a full window";
  EXPECT_TRUE(CalculateFPS::_isLowFPS);

  f.h.seconds(0.3);
  EXPECT_EQ(f.refills, 1);
  EXPECT_EQ(countLogged(">>>>>+++++====FPS Improved"), 1);
  EXPECT_EQ(countLogged("FPS Improved and Re-request Ads"), 1);
  EXPECT_FALSE(CalculateFPS::_isLowFPS);
  EXPECT_FALSE(CalculateFPS::checkIfFPSImproved);
  EXPECT_TRUE(AdsAdopter::adsBoolsResetDone);
  EXPECT_TRUE(AdsAdopter::shouldReInitializeAds);
  EXPECT_EQ(deviceinfo::deviceLevel, 4) << "the tier is computed again";
  EXPECT_TRUE(AdsAdopter::bannerDel);

  // Three more good windows close here. Recovery cleared checkIfFPSImproved, so none of them asks
  // for the adverts again.
  f.h.seconds(10);
  EXPECT_EQ(f.refills, 1);
  EXPECT_TRUE(next.enabled());
}

TEST(CalculateFPS, a_paused_game_never_counts_as_recovered) {
  RecoveryFixture f;
  f.h.world().time().frameStep = k60Fps;
  // Both marks are set by hand, as a low window would leave them, so that one good window would be
  // enough to recover.
  CalculateFPS::_isLowFPS = true;
  CalculateFPS::checkIfFPSImproved = true;  // a low frame rate was seen earlier
  CalculateFPS& fps = addAverager(f.h);
  eng::Time::setTimeScale(0.0f);
  f.h.seconds(10);
  EXPECT_EQ(f.refills, 0);
  EXPECT_TRUE(CalculateFPS::checkIfFPSImproved);
  // 30 is the value the average holds before its first window closes.
  EXPECT_FLOAT_EQ(fps.AvarageFPS, 30.0f) << "no window closed while paused";
  EXPECT_EQ(fps.frames, 0) << "zero-length frames are not sampled";

  eng::Time::setTimeScale(1.0f);
  // Once the game runs again a full 3 s window is still needed, and then the recovery happens
  // after all.
  f.h.seconds(3.2);
  EXPECT_EQ(f.refills, 1);
}

TEST(CalculateFPS, slow_motion_still_measures_the_real_frame_rate) {
  eng::test::SimHarness h(1, k60Fps);
  CalculateFPS& fps = addAverager(h);
  eng::Time::setTimeScale(0.5f);
  // At half speed 6.5 s are 3.25 s of game time, so one window closes after about 360 frames.
  // Divided by its 3 s of game time that would be 120 FPS; the 6 real seconds give 60.
  h.seconds(6.5);  // one window of 3 s game time
  EXPECT_NEAR(fps.AvarageFPS, 60.0f, 0.01f);
  EXPECT_FALSE(CalculateFPS::_isLowFPS);
}

}  // namespace
