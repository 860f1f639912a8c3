#pragma once
// The splash scene's controller: applies the stored sound volume to the
// mixer, starts the analytics service, shows the game's privacy panel until
// the player has accepted it once, starts the advertising kit, shows an
// app-open advert and loads the main menu. Waits are in game time: from the
// accept press to the menu 11 s; with privacy accepted before, 14 s from the
// scene's start. Its direct-play button skips the menus into a fixed first
// level.
//
// Named methods (scene bindings): "AcceptButton", "OnChangeValueSlider"
// (value), "OpenPrivacy", "ActivateSlider", "directGamePlay".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class AudioMixer;
class Slider;
class Text;
}  // namespace eng

class SplashSceneController : public eng::Behaviour {
 public:
  /// The privacy panel was accepted in this run or before. The app-open
  /// advert manager shows app-open adverts only while it is set.
  static inline bool isPrivacyAccepted = false;

  /// The privacy panel with its accept button.
  eng::Handle<eng::GameObject> privacyPanel;
  /// Destroyed with this controller.
  eng::Handle<eng::GameObject> LoadingCanvas;
  /// The privacy policy page.
  std::string privacyUrl;
  /// Start-up progress, 0 to 1.
  eng::Handle<eng::Slider> loadingSlider;
  eng::Handle<eng::Text> loadingPercentageText;
  /// The game's mixer with the exposed parameter "MusicVol".
  std::shared_ptr<eng::AudioMixer> soundsMixer;
  /// Splash animations; off until the privacy step is passed.
  std::vector<eng::Handle<eng::Animator>> allAnimators;

  SplashSceneController();
  void start() override;
  void onDestroy() override;

  /// The privacy panel's accept button. Only the first press counts.
  void AcceptButton();
  /// The progress label: the slider value as a whole percentage.
  void OnChangeValueSlider(float value);
  void OpenPrivacy();
  void ActivateSlider();
  /// Straight into classic level 1 with gun 1 (build index 4).
  void directGamePlay();

  /// The mixer level for a stored sound volume: 20 × log10(v + 0.0001) dB,
  /// v clamped to 0..1 (a value the store should never hold is bad data).
  static float musicVolumeDb(float storedVolume);

 private:
  eng::Routine startSequence();
  eng::Routine postPrivacy();
  void setAnimators(bool on);

  bool postPrivacyStarted_ = false;
};
