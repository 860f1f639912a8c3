#pragma once
// The interstitial scene between a level choice and the level ("Ads Scene"):
// it shows the medium rectangle, then the interstitial (unless a skip-level
// or double-reward video was just shown), requests the banners once per
// run, and after about 4 s loads the loading scene, or the gun screen when
// the player came from it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdDisplayEmptyScene : public eng::Behaviour {
 public:
  /// Show the second interstitial entry instead of the first; set by the
  /// "Next" sequence just before it loads the scene, cleared by the menu.
  static inline bool showInterstitial2 = false;

  /// The scene's loading indicator (display only).
  eng::Handle<eng::GameObject> loadingSlider;

  void start() override;

 private:
  eng::Routine sequence();
};
