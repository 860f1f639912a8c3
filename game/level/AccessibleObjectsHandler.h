#pragma once
// The per-level hub. For now it holds only the statics that the advert
// facade and the boss mode write; the class grows with the level code.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class AccessibleObjectsHandler : public eng::Behaviour {
 public:
  static inline eng::Handle<AccessibleObjectsHandler> Instance;
  /// Coins for completing the level: the level record's reward, 9000 in
  /// boss levels.
  static inline int currentLevelReward = 5000;

  // Pending rewarded-video results; the hub applies and clears them one per
  // frame, in this order, while no advert is on screen.
  static inline bool healthKitReward = false;
  static inline bool grenadeReward = false;
  static inline bool lifeSavedBool = false;
  static inline bool skipLevelRewardBool = false;
  static inline bool doubleRewardBool = false;
};
