#include "game/core/SplashSceneController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/PrefKeys.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kMainMenuScene = 2;
constexpr int kDirectPlayScene = 4;
constexpr const char* kAccepted = "Accepted";

}  // namespace

SplashSceneController::SplashSceneController() {
  method("AcceptButton", [this] { AcceptButton(); });
  method("OnChangeValueSlider", [this](const eng::Arg& a) { OnChangeValueSlider(eng::argFloat(a)); });
  method("OpenPrivacy", [this] { OpenPrivacy(); });
  method("ActivateSlider", [this] { ActivateSlider(); });
  method("directGamePlay", [this] { directGamePlay(); });
}

float SplashSceneController::musicVolumeDb(float storedVolume) {
  const float v = std::isfinite(storedVolume) ? std::clamp(storedVolume, 0.0f, 1.0f) : 1.0f;
  return 20.0f * std::log10(v + 0.0001f);
}

void SplashSceneController::start() { startRoutine(startSequence(), "startSequence"); }

eng::Routine SplashSceneController::startSequence() {
  setAnimators(false);
  if (soundsMixer) soundsMixer->setFloat("MusicVol", musicVolumeDb(eng::Prefs::getFloat(PrefKeys::GameSoundsPref, 1.0f)));
  if (eng::Screen::sleepTimeout() != eng::Screen::kNeverSleep) eng::Screen::setSleepTimeout(eng::Screen::kNeverSleep);
  co_await eng::waitSeconds(1.0f);
  // The facade guards this entry like every other: an analytics start-up
  // that fails is logged there ("exception caught Safely: ...") and the
  // sequence goes on to the privacy step.
  AdsAdopter::initializeFirebase();
  co_await eng::waitSeconds(2.0f);
  if (eng::Prefs::getString(PrefKeys::PrivacyStatus, "NotAccepted") != kAccepted) {
    if (eng::GameObject* panel = privacyPanel.get()) panel->setActive(true);
    // No app-open advert may show while the panel is up.
    AdsAdopter::loadAppOpenAdDel = nullptr;
    AdsAdopter::showAppOpenAdDel = nullptr;
    AdsAdopter::log("privacy_panel_enabled");
    co_return;  // the accept button goes on
  }
  if (postPrivacyStarted_) co_return;  // accepted through the button already
  postPrivacyStarted_ = true;
  startRoutine(postPrivacy(), "postPrivacy");
}

void SplashSceneController::AcceptButton() {
  // One sequence per run of the scene, however often the button is reached.
  if (postPrivacyStarted_) return;
  postPrivacyStarted_ = true;
  if (eng::GameObject* panel = privacyPanel.get()) panel->setActive(false);
  isPrivacyAccepted = true;
  eng::Prefs::setString(PrefKeys::PrivacyStatus, kAccepted);
  startRoutine(postPrivacy(), "postPrivacy");
  AdsAdopter::log("privacy_accepted");
}

eng::Routine SplashSceneController::postPrivacy() {
  isPrivacyAccepted = true;
  setAnimators(true);
  if (eng::Slider* s = loadingSlider.get()) {
    // Both start together; the later one sets the shown value while both
    // run, so the bar reaches 1 after 2 s.
    eng::tween::value(*s, 0.5f, 1.0f);
    eng::tween::value(*s, 1.0f, 2.0f);
  }
  co_await eng::waitSeconds(2.0f);
  AdsAdopter::admobSdkInit();
  co_await eng::waitSeconds(6.0f);
  AdsAdopter::showAppOpenAd();
  co_await eng::waitSeconds(3.0f);
  eng::Log::info(" Pre application.LoadLevel(1)");
  world().loadScene(kMainMenuScene);
}

void SplashSceneController::OnChangeValueSlider(float value) {
  if (eng::Text* label = loadingPercentageText.get())
    label->text = std::to_string(std::lround(value * 100.0f)) + "%";
}

void SplashSceneController::OpenPrivacy() { eng::Platform::openUrl(privacyUrl); }

void SplashSceneController::ActivateSlider() {
  setAnimators(true);
  if (eng::Slider* s = loadingSlider.get()) eng::tween::value(*s, 0.5f, 1.0f);
}

void SplashSceneController::directGamePlay() {
  LevelSelectionHandlerV2::modeSelected = 1;
  LevelSelectionHandlerV2::levelSelected = 1;
  GunSelectionManager::weaponSelected = 1;
  // Progress is never lowered: a player further on keeps their levels.
  const std::string maxLevelKey = std::string(PrefKeys::MaxLevelCleared_Mode_) + "1";
  eng::Prefs::setInt(maxLevelKey, std::max(eng::Prefs::getInt(maxLevelKey, 0), 1));
  eng::Prefs::setString(PrefKeys::Pistol, "Purchased");
  eng::Prefs::setString(PrefKeys::FN_Scar, "Purchased");
  eng::Prefs::setInt(PrefKeys::firstTimeGameOpenDone, 1);
  world().loadScene(kDirectPlayScene);
}

void SplashSceneController::onDestroy() {
  if (eng::GameObject* canvas = LoadingCanvas.get()) world().destroy(canvas);
}

void SplashSceneController::setAnimators(bool on) {
  for (const auto& a : allAnimators)
    if (eng::Animator* animator = a.get()) animator->setEnabled(on);
}
