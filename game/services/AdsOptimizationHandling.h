#pragma once
// What happens around a full-screen advert: the gameplay cameras switch off
// while it is open, and after a rewarded video (or the pause menu's
// interstitial) a loading cover stays up for 5 s of real time before the
// cameras come back and the video's reward is granted.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdsOptimizationHandling : public eng::Behaviour {
 public:
  AdsOptimizationHandling();

  /// The live handler; the first one that starts keeps it.
  static inline eng::Handle<AdsOptimizationHandling> instance;

  /// After the pause menu's interstitial closes, run the cover.
  bool showLoadingOnPauseAdClose = true;
  /// The cover shown during the wait.
  eng::Handle<eng::GameObject> afterAdDelayLoading;

  void start() override;

  /// Switches the gameplay cameras on or off: the level's main camera and
  /// kill camera (not during a skip-level video, which leaves them running).
  static void SetGamePlayCameraStatus(bool status);

  /// The cover after a rewarded video: the reward is granted at its end.
  void PostRewardDelayCoroutineCall();
  /// The cover after the pause menu's interstitial: no reward; the pause
  /// target goes off and the pause flag is cleared at its end.
  void PostPauseAdDelayCoroutineCall();

  void CheckPreClosedRewardCoroutineCall();

  /// Seconds of real time the cover stays up.
  static constexpr float kCoverSeconds = 5.0f;

 private:
  eng::Routine PostRewardDelayCoroutine(bool pauseAdvert);
  eng::Routine CheckPreClosedRewardedAd();
};
