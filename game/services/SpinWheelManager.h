#pragma once
// The daily spin-wheel screen. For now it holds only what the advert
// facade's reward dispatch reaches; the class grows with its screen.
//
// The dispatch counts a watched video through the screen's named method
// "CheckAndSpinWheelAfterVideo", which the screen registers when it wakes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class SpinWheelManager : public eng::Behaviour {
 public:
  /// The first spin wheel stays; later copies are destroyed.
  static inline eng::Handle<SpinWheelManager> Instance;

  /// Set by the reward dispatch when a spin-wheel video completed.
  bool watchVideoForSpinWheelBool = false;
  /// The screen's "watch a video" panel, hidden by the reward dispatch.
  eng::Handle<eng::GameObject> preWatchVideoPanel;
};
