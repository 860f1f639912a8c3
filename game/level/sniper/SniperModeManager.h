#pragma once
// The sniper mode's manager. For now it holds the statics the input sampler
// writes and the sound lists the enemy misses play from; the class grows
// with the sniper mode.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SniperModeManager : public eng::Behaviour {
 public:
  /// The first swipe of the look stick has been made (in any mode).
  static inline bool swipeTutorialDone = false;
  /// The fire-button hint was completed (stored int "fireButtonTutorialDone").
  /// The manager counts each sniper shot through its named method
  /// "addToTotalBulletsFired".
  static inline bool fireButtonTutorialDone = false;
  /// The manager of the running sniper level; empty elsewhere.
  static inline eng::Handle<SniperModeManager> instance;
  /// The player's health in sniper levels (the scene sets the real value).
  float playerHealth = 100.0f;
  /// The movement of level 2's helicopter, stopped when its intro ends.
  eng::Handle<eng::Behaviour> level2HeliMovement;
  /// Metal-hit and ricochet clips that enemy misses play on helicopter
  /// levels.
  std::vector<eng::AudioClip> heliMetalBulletImpactAudioClips;
  std::vector<eng::AudioClip> bulletBounceDivertAudioClips;
  /// The kill camera's bullet templates, one drawn per kill camera, and the
  /// helicopter an objective may show with it.
  std::vector<std::string> actionBulletPrefebs;
  std::string heliPrefebForActioBullet;
};
