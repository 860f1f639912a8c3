#pragma once
// The low-frame-rate switch and the check that runs it at each level start.
// When created it binds both to the advert facade's frame-rate slots.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class LowFPSsetting : public eng::Behaviour {
 public:
  void awake() override;
  /// Empties the slots while they are still bound to this switch, so the
  /// facade says truthfully that nothing is there.
  void onDestroy() override;

  /// Drops the device to tier 1 and switches the adverts off: banners
  /// hidden, show slots emptied, adverts destroyed.
  void lowFpsSetting();
  /// On devices above tier 1: tests for a low frame rate 1, 3, 6 and 9 s of
  /// game time from now and runs the switch at the first test that finds it.
  void checkAndsetDeviceForLowFPS();

 private:
  eng::Routine checkForLowFps();
};
