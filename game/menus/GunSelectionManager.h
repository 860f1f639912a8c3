#pragma once
// The gun-selection screen and coin shop. For now it holds only the statics
// that gameplay and the advert facade share with it; the class grows with
// its screen.

#include "engine/core/Behaviour.h"

class GunSelectionManager : public eng::Behaviour {
 public:
  /// Gun index of the selected gun.
  static inline int weaponSelected = 1;
  /// A gun video (reward kind 9) completed: the screen makes the selected
  /// gun owned in its next frame and clears the flag.
  static inline bool gunRewardBool = false;
  /// An extra-coins video (reward kind 6) completed: the screen adds 1000
  /// coins in its next frame and clears the flag.
  static inline bool lessCashWatchVideoRewardBool = false;
  /// False until the first level of a run has requested its first rewarded
  /// video; start-up loading covers show while it is false.
  static inline bool rewardedVideoLoadAttemptDone = false;
};
