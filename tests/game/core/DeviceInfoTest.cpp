/*
 * Checks how a device tier is worked out and what follows from it. A Device writes memory, model
 * and free memory into the platform, then addDeviceInfo wakes a component that computes the tier,
 * so install() has to come first. The result lands in the static deviceinfo::deviceLevel, which
 * the tests read straight after creation without running a frame. Because the level is static, the
 * reader test simply writes it and needs no component. The last test covers CheckMemory on the
 * same simulated device.
 */
#include "game/core/deviceinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "game/core/CheckMemory.h"
#include "tests/support/SimHarness.h"

namespace {

// Bytes in a megabyte. As a power of two it scales a float without rounding: 512.5f becomes
// exactly 537395200 bytes.
constexpr int64_t kMb = 1024 * 1024;

// A device as the platform reports it; free memory is counted per query.
struct Device {
  int memoryMb = 4000;
  std::string model = "Pixel 3a";
  float freeMb = 1500.0f;
  // Platform query count at the last install or reset. The platform's counter is a running total,
  // so queries() subtracts this to get the reads of one stretch of a test.
  int baseline = 0;

  // Must run before the component wakes, since the tier is computed at that moment. The baseline
  // is taken last, so queries() starts from 0 here.
  void install() {
    eng::Platform::setSystemMemoryMb(memoryMb);
    eng::Platform::setDeviceModel(model);
    setFreeMb(freeMb);
    baseline = eng::Platform::availableMemoryQueries();
  }
  /// Below 0 the query fails.
  void setFreeMb(float mb) {
    freeMb = mb;
    // Set on each call, so a later value of 0 or more makes the query work again after a failing
    // one.
    eng::Platform::setAvailableMemoryQueryFails(mb < 0);
    // A negative mb only selects the failure. It is clamped to 0 so that the platform is not given
    // a negative byte count.
    eng::Platform::setAvailableMemoryBytes(static_cast<int64_t>(std::max(mb, 0.0f) * kMb));
  }
  int queries() const { return eng::Platform::availableMemoryQueries() - baseline; }
  void resetQueries() { baseline = eng::Platform::availableMemoryQueries(); }
};

// Creates the component as a scene would: fields set, then it wakes.
deviceinfo& addDeviceInfo(eng::test::SimHarness& h, std::vector<std::string> badDevices = {},
                          bool setTargetFps = false, bool simulate = false) {
  // Holds back the wake-up until the function returns. By the time the caller has the reference,
  // the component has woken with the fields below and deviceLevel is computed.
  eng::World::BuildScope scope(h.world());
  deviceinfo& info = h.world().create("deviceinfo").addComponent<deviceinfo>();
  info.BadDevices = std::move(badDevices);
  info.setTargetFps = setTargetFps;
  info.simulateAndTest = simulate;
  return info;
}

TEST(deviceinfo, tier_by_total_memory_at_the_band_edges) {
  struct Case {
    int memoryMb;
    int tier;
  };
  // 900 and 1200 fall in bands 0 and 1, but anything below 1200 is a weak
  // device, so no device stays at tier 0.
  const std::vector<Case> cases{{512, 1},  {900, 1},  {901, 1},  {1199, 1}, {1200, 1}, {1201, 2}, {2500, 2},
                                {2501, 3}, {3500, 3}, {3501, 4}, {4500, 4}, {4501, 5}, {5500, 5}, {5501, 6},
                                {6500, 6}, {6501, 8}, {12000, 8}};
  // The upper edge of a band belongs to it: 2500 MB is tier 2 and 2501 MB is tier 3. Above 6500 MB
  // the tier goes from 6 straight to 8.
  for (const Case& c : cases) {
    eng::test::SimHarness h;
    Device device;
    device.memoryMb = c.memoryMb;
    device.install();
    addDeviceInfo(h);
    EXPECT_EQ(deviceinfo::deviceLevel, c.tier) << c.memoryMb << " MB";
    EXPECT_TRUE(h.logged("deviceLevel: " + std::to_string(c.tier))) << c.memoryMb << " MB";
  }
  // tierForMemory gives the bare band without the weak-device rule, so 900 MB is 0 here while the
  // component above reports 1.
  EXPECT_EQ(deviceinfo::tierForMemory(900), 0);
  EXPECT_EQ(deviceinfo::tierForMemory(1200), 1);
}

TEST(deviceinfo, weak_model_or_little_free_memory_makes_a_device_tier_1) {
  struct Case {
    const char* label;
    std::vector<std::string> badDevices;
    const char* model;
    float freeMb;
    int tier;
  };
  // Total memory stays at 4000 MB, which alone gives tier 4, so a 1 means that the weak-device
  // rule applied. "SM-J2" matches "SM-J200G" although it is only part of the model name. Free
  // memory counts as little below 400 MB, but 0 or a failed query means unknown and does not lower
  // the tier.
  const std::vector<Case> cases{
      {"listed model", {"SM-J2", "Redmi 4"}, "SM-J200G", 1500, 1},
      {"listing is case-sensitive", {"sm-j2"}, "SM-J200G", 1500, 4},
      {"empty listing matches nothing", {""}, "SM-J200G", 1500, 4},
      {"399 MB free", {}, "Pixel 3a", 399, 1},
      {"400 MB free", {}, "Pixel 3a", 400, 4},
      {"free memory query fails", {}, "Pixel 3a", -1, 4},
      {"no free memory reported", {}, "Pixel 3a", 0, 4},
  };
  for (const Case& c : cases) {
    eng::test::SimHarness h;
    Device device;
    device.model = c.model;
    device.setFreeMb(c.freeMb);
    device.install();
    addDeviceInfo(h, c.badDevices);
    EXPECT_EQ(deviceinfo::deviceLevel, c.tier) << c.label;
    // An upper bound, so a case that is settled without reading free memory passes as well.
    EXPECT_LE(device.queries(), 1) << c.label << ": free memory is read once per computation";
    if (c.freeMb < 0) {
      EXPECT_TRUE(h.logged("Exception: memory information unavailable")) << c.label;
    }
  }
}

TEST(deviceinfo, simulation_replaces_the_measurement) {
  eng::test::SimHarness h;
  Device device;
  // Both 700 MB and the listed model would give tier 1 if measured, so any other level shows that
  // the simulation was used.
  device.memoryMb = 700;
  device.model = "SM-J200G";
  device.install();
  // The build scope ends with the lambda, so the component has woken before the checks below.
  // deviceLevelSimulation is left as constructed, which gives the 5.
  deviceinfo& info = [&h]() -> deviceinfo& {
    eng::World::BuildScope scope(h.world());
    deviceinfo& d = h.world().create("deviceinfo").addComponent<deviceinfo>();
    d.simulateAndTest = true;
    d.BadDevices = {"SM-J2"};
    return d;
  }();
  EXPECT_EQ(deviceinfo::deviceLevel, 5);
  EXPECT_EQ(device.queries(), 0) << "no bad-device test";
  EXPECT_EQ(deviceinfo::Instance.get(), &info);

  info.deviceLevelSimulation = 3;
  // The level is computed on demand, so a changed simulation value shows after this call.
  info.setdeviceLevel();
  EXPECT_EQ(deviceinfo::deviceLevel, 3);
}

TEST(deviceinfo, sets_quality_level_and_target_frame_rate_from_the_tier) {
  struct Case {
    int memoryMb;
    bool setTargetFps;
    int quality;
    int frameRate;  // -1: left at the platform default
  };
  const std::vector<Case> cases{
      {1000, true, 0, 30}, {2000, true, 1, 30}, {3000, true, 1, 30}, {4000, true, 1, 50},
      {6000, true, 1, 50}, {8000, true, 2, 50}, {8000, false, 2, -1},
  };
  // The memory sizes stand for tiers 1, 2, 3, 4, 6 and 8. Quality is 0 on tier 1, 1 on tiers 2 to
  // 6 and 2 on tier 8, while the frame rate goes from 30 to 50 between tiers 3 and 4.
  for (const Case& c : cases) {
    eng::test::SimHarness h;
    Device device;
    device.memoryMb = c.memoryMb;
    device.install();
    deviceinfo& info = addDeviceInfo(h, {}, c.setTargetFps);
    EXPECT_EQ(eng::QualitySettings::current().qualityLevel(), c.quality) << c.memoryMb << " MB";
    EXPECT_EQ(eng::FrameRate::target(), c.frameRate) << c.memoryMb << " MB";
    if (c.setTargetFps) {
      EXPECT_EQ(info.targetFPS, c.frameRate);
    }
  }
}

TEST(deviceinfo, tier_readers_switch_at_their_thresholds) {
  struct Reader {
    const char* name;
    bool (*allows)();
    int lowestTier;  // the first tier at which the reader allows
  };
  // Each reader is a plain threshold on deviceLevel. bulletMarksOn needs 9, above the 8 that 12000
  // MB reaches in the band test.
  const std::vector<Reader> readers{
      {"adsOn", deviceinfo::adsOn, 2},
      {"analyticsOn", deviceinfo::analyticsOn, 1},
      {"lowFpsCheckRuns", deviceinfo::lowFpsCheckRuns, 2},
      {"radioVoicesOn", deviceinfo::radioVoicesOn, 4},
      {"killVoiceOn", deviceinfo::killVoiceOn, 4},
      {"environmentDetailsOn", deviceinfo::environmentDetailsOn, 3},
      {"effectsOn", deviceinfo::effectsOn, 3},
      {"postKillExtrasOn", deviceinfo::postKillExtrasOn, 4},
      {"enemyDissolveOn", deviceinfo::enemyDissolveOn, 3},
      {"tracersOn", deviceinfo::tracersOn, 3},
      {"bloodOnHitsOn", deviceinfo::bloodOnHitsOn, 4},
      {"muzzleLightOn", deviceinfo::muzzleLightOn, 6},
      {"heavyWeaponEffectsOn", deviceinfo::heavyWeaponEffectsOn, 7},
      {"bulletMarksOn", deviceinfo::bulletMarksOn, 9},
      {"organiserDetailsOn", deviceinfo::organiserDetailsOn, 7},
      {"sniperParticlesOn", deviceinfo::sniperParticlesOn, 4},
      {"sniperPauseProtocolOn", deviceinfo::sniperPauseProtocolOn, 3},
      {"killFeedOn", deviceinfo::killFeedOn, 3},
  };
  for (const Reader& r : readers)
    for (int tier = 0; tier <= 9; ++tier) {
      // Readers look at the static level at the time of the call, so writing it is enough to
      // switch them.
      deviceinfo::deviceLevel = tier;
      EXPECT_EQ(r.allows(), tier >= r.lowestTier) << r.name << " at tier " << tier;
    }

  for (int tier = 0; tier <= 9; ++tier) {
    deviceinfo::deviceLevel = tier;
    EXPECT_EQ(deviceinfo::sniperLowSettings(), tier < 3) << tier;
    EXPECT_EQ(deviceinfo::gunScreenEffectsForcedOff(), tier < 2) << tier;
    // The argument matters from tier 3 up: 150 or 500. Weaker tiers get 71 either way.
    EXPECT_EQ(deviceinfo::levelStartFarClip(false), tier < 3 ? 71.0f : 150.0f) << tier;
    EXPECT_EQ(deviceinfo::levelStartFarClip(true), tier < 3 ? 71.0f : 500.0f) << tier;
  }
}

TEST(CheckMemory, reports_free_memory_in_mb_and_zero_when_the_query_fails) {
  eng::test::SimHarness h;
  Device device;
  device.setFreeMb(512.5f);
  device.install();
  EXPECT_FLOAT_EQ(CheckMemory::GetFreeRam(), 512.5f);
  // GetFreeRam also leaves the byte count in availableRam, so this check relies on the call before
  // it.
  EXPECT_EQ(CheckMemory::availableRam, static_cast<int64_t>(512.5 * kMb));
  // Exactly as much free memory as asked for is enough.
  EXPECT_TRUE(CheckMemory::CheckForRam(512.5f));
  EXPECT_FALSE(CheckMemory::CheckForRam(600.0f));
  h.world().create("CheckMemory").addComponent<CheckMemory>();
  h.frames(1);
  EXPECT_TRUE(h.logged("Available RAM: 512.50 MB"));

  device.setFreeMb(-1);
  EXPECT_EQ(CheckMemory::GetFreeRam(), 0.0f);
  EXPECT_TRUE(h.logged("Exception: memory information unavailable"));
  // The reads made so far are dropped, so the count below belongs to the single CheckForRam call.
  device.resetQueries();
  EXPECT_TRUE(CheckMemory::CheckForRam(600.0f)) << "unknown free memory lets everything fit";
  EXPECT_EQ(device.queries(), 1) << "the check reads free memory once";
}

}  // namespace
