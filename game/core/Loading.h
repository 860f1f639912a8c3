#pragma once
// A timed progress overlay of fixed length (not tied to a real load): each
// time it becomes active its bar fills over `totalLoadingTime` seconds of real
// time, in steps of `coolDownTime`, so it runs on while the game is paused.
// At half time it can show the second interstitial; at the end it raises
// `eventAfterLoading`. Named method: "disableLoading".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/customEvent.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class Loading : public eng::Behaviour {
 public:
  /// The overlay created last.
  static inline eng::Handle<Loading> Instance;

  /// Seconds of real time between steps of the progress loop.
  float coolDownTime = 0.04f;
  /// Seconds of real time the overlay runs.
  float totalLoadingTime = 4.0f;
  /// Show the second interstitial at half time.
  bool showIntAd = false;
  /// The half-time step was done in this activation.
  bool popupShowed = false;
  customEvent eventAfterLoading;
  /// Real-time clock value at which the overlay ends.
  float timeToFinishLoadingAt = 0.0f;
  /// Seconds shown so far in this activation.
  float timeElapsed = 0.0f;
  eng::Handle<eng::Slider> slider;
  /// Optional percentage label.
  eng::Handle<eng::Text> percentageText;

  Loading();
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// Hides the overlay and resets it (bound in the scene).
  void disableLoading();

 private:
  eng::Routine progress();
  void setSlider(float value);
};
