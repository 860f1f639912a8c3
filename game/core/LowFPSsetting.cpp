#include "game/core/LowFPSsetting.h"

#include <array>

#include "engine/core/Object.h"
#include "game/core/AdsAdopter.h"
#include "game/core/CalculateFPS.h"
#include "game/core/deviceinfo.h"

void LowFPSsetting::awake() {
  // The slots outlive this component; they do nothing once it is gone.
  eng::Handle<LowFPSsetting> self(this);
  AdsAdopter::lowFPSSettingDel = [self] {
    if (LowFPSsetting* s = self.get()) s->lowFpsSetting();
  };
  AdsAdopter::checkAndsetDeviceForLowFPSDel = [self] {
    if (LowFPSsetting* s = self.get()) s->checkAndsetDeviceForLowFPS();
  };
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
