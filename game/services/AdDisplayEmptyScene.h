#pragma once
// The interstitial scene between levels ("Ads Scene"). For now it holds only
// its switch; the class grows with the scene.

#include "engine/core/Behaviour.h"

class AdDisplayEmptyScene : public eng::Behaviour {
 public:
  /// Show the second interstitial entry instead of the first; set by the
  /// "Next" sequence just before it loads the scene, cleared by the menu.
  static inline bool showInterstitial2 = false;
};
