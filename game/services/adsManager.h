#pragma once
// The persistent advertising manager that binds the advert facade to the
// advertising kit. For now it holds only what the facade reaches; the class
// grows with the advertising service.
//
// The facade re-fills its slots through the manager's named method
// "delegatesAssignmentToBeInvoked" (the manager also runs it by name 0.5 s
// after it starts), so the manager registers that method when it wakes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class adsManager : public eng::Behaviour {
 public:
  /// The first manager of the run; later copies are destroyed.
  static inline eng::Handle<adsManager> Instance;

  /// The confirmation panel shown before a rewarded video; the facade hides
  /// it when the video's reward is granted.
  eng::Handle<eng::GameObject> preWatchVideoPanel;
};
