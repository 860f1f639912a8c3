#include "game/core/LowFPSsetting.h"

#include <array>

#include "engine/core/Object.h"
#include "game/core/AdsAdopter.h"
#include "game/core/CalculateFPS.h"
#include "game/core/deviceinfo.h"

namespace {

// What the switch binds into a slot: a handle to itself and the entry to run.
// A named type, so the switch can tell its own binding from another's.
struct SwitchSlot {
  eng::Handle<LowFPSsetting> self;
  void (LowFPSsetting::*entry)();
  void operator()() const {
    if (LowFPSsetting* s = self.get()) (s->*entry)();
  }
};

bool boundTo(const AdsDelegate& slot, const LowFPSsetting* s) {
  const SwitchSlot* bound = slot.target<SwitchSlot>();
  return bound && bound->self.get() == s;
}

}  // namespace

void LowFPSsetting::awake() {
  AdsAdopter::lowFPSSettingDel = SwitchSlot{eng::Handle<LowFPSsetting>(this), &LowFPSsetting::lowFpsSetting};
  AdsAdopter::checkAndsetDeviceForLowFPSDel =
      SwitchSlot{eng::Handle<LowFPSsetting>(this), &LowFPSsetting::checkAndsetDeviceForLowFPS};
}

void LowFPSsetting::onDestroy() {
  // A newer switch may have bound the slots since: those stay.
  if (boundTo(AdsAdopter::lowFPSSettingDel, this)) AdsAdopter::lowFPSSettingDel = nullptr;
  if (boundTo(AdsAdopter::checkAndsetDeviceForLowFPSDel, this)) AdsAdopter::checkAndsetDeviceForLowFPSDel = nullptr;
}

void LowFPSsetting::lowFpsSetting() {
  deviceinfo::deviceLevel = 1;
  AdsAdopter::adsBoolsResetDone = false;
  AdsAdopter::hideBanner();
  AdsAdopter::hideRectBanner();
  AdsAdopter::clearAllDelsForLowFPS();
  AdsAdopter::destroyAllAds();
}

void LowFPSsetting::checkAndsetDeviceForLowFPS() {
  if (deviceinfo::lowFpsCheckRuns()) startRoutine(checkForLowFps(), "checkForLowFps");
}

eng::Routine LowFPSsetting::checkForLowFps() {
  // Waits between the tests: they fall 1, 3, 6 and 9 s after the start.
  constexpr std::array<float, 4> waits{1.0f, 2.0f, 3.0f, 3.0f};
  for (float wait : waits) {
    co_await eng::waitSeconds(wait);
    if (CalculateFPS::_isLowFPS) {
      lowFpsSetting();
      co_return;
    }
  }
}
