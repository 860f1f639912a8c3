// The level hub's pause toggle with its interstitial, and the in-level
// settings of the pause panel: sound and music through the game's mixers,
// and the sprint stick.

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/CalculateFPS.h"
#include "game/core/GameMixers.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/GameplayAnimator.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/PainFade.h"

namespace {

// Switches the pause on and off and applies the settings of the pause panel. Paused reads from the
// panel's position which way to go: it either stops time, changes to the menu music and starts
// pauseAd, or undoes the pause. The sound and music switches and sliders turn one level into a
// picture, a mixer volume in decibels and a stored preference. A time scale of zero is the shared
// sign of a paused game, which pauseAd and musicOnOff read. registerPauseSettingsAndZoom makes
// these methods, and the zoom ones, callable by name.
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
/// The level an "off" switch stores; 20 log10 of it is -80 dB, silence.
constexpr float kOffLevel = 0.0001f;
// Counted in real seconds; a wait in game time would not end while the pause holds the time scale
// at zero.
constexpr float kPauseAdvertDelay = 0.7f;

int mode() { return LevelSelectionHandlerV2::modeSelected; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Reads the object's own switch, not that of its parents. An object that is gone counts as hidden.
bool shown(const eng::Handle<eng::GameObject>& o) {
  const eng::GameObject* g = o.get();
  return g && g->activeSelf();
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

// Turns a linear level into decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.0001 gives -80 dB. The
// level must be above zero, because the logarithm of zero is minus infinity.
void setMixerLevel(const std::shared_ptr<eng::AudioMixer>& mixer, float level) {
  if (mixer) mixer->setFloat(kMixerVolume, 20.0f * std::log10(level));
}

}  // namespace

void AccessibleObjectsHandler::registerPauseSettingsAndZoom() {
  // Accepts a bool as it is and reads anything else as a number, where 0 is false and the rest
  // true.
  const auto flag = [](const eng::Arg& a) {
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  method("Paused", [this] { Paused(); });
  routine("pauseAd", [this] { return pauseAd(); });
  method("soundOnOff", [this, flag](const eng::Arg& a) { soundOnOff(flag(a)); });
  method("musicOnOff", [this, flag](const eng::Arg& a) { musicOnOff(flag(a)); });
  method("Sound_Controller", [this] { Sound_Controller(); });
  method("Music_Controller", [this] { Music_Controller(); });
  method("SetSprintButtonScale", [this, flag](const eng::Arg& a) { SetSprintButtonScale(flag(a)); });
  method("ZoomToggle", [this, flag](const eng::Arg& a) { ZoomToggle(flag(a)); });
  method("zoomOutCameraPerspectiveSetting", [this] { zoomOutCameraPerspectiveSetting(); });
  method("zoomScopeCameraSetting", [this] { zoomScopeCameraSetting(); });
  method("zoomDeltaSlider", [this](const eng::Arg& a) { zoomDeltaSlider(eng::argFloat(a)); });
}

void AccessibleObjectsHandler::playClick() {
  if (eng::AudioSource* s = clickAudioSource.get()) s->playOneShot(clickSFX);
}

void AccessibleObjectsHandler::showPainImage(bool on) {
  // The image hangs behind the player and the pain fade, and each link may be missing; then
  // nothing happens.
  const FPSPlayer* p = playerData.fpsPlayerScript.get();
  const PainFade* pain = p ? p->painFadeComponent.get() : nullptr;
  if (eng::Image* image = pain ? pain->painImageComponent.get() : nullptr) image->gameObject().setActive(on);
}

// --- pause -----------------------------------------------------------------------

void AccessibleObjectsHandler::Paused() {
  // These conditions block resuming as well as pausing, because the call is a toggle.
  // canUseEscapePause is cleared by the kill camera and at the level's end.
  if (!canUseEscapePause || shown(uIPanels.getHealthKitPanel) || shown(uIPanels.saveLifePanel) ||
      shown(uIPanels.getGrenadePanel))
    return;
  GameplayAnimator* panel = uIPanels.pausePanel.get();
  const eng::RectTransform* body = panel ? panel->uiPanel.get() : nullptr;
  // The panel counts as open only with its body at exactly x = 0. A missing panel or body counts
  // as closed, so the call then pauses.
  const bool open = body && body->anchoredPosition().x == 0.0f;
  AudioManager* audio = audioManager();

  if (!open) {
    if (mode() == kSniper) {
      if (SniperModeManager* sniper = SniperModeManager::instance.get()) sniper->call("paused");
    } else {
      if (audio) audio->stopPlayigRandomVoices();
      if (panel) panel->PauseAnimateIN();
    }
    if (audio) {
      audio->stopOceanFx();
      audio->setGamePlayUIMusic();
    }
    // Started before time stops, yet not held up by it, since its delay runs in real time.
    startRoutine(pauseAd(), "pauseAd");
    if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
    enableHud(false);
    showPainImage(false);
    // pauseAd checks this value after its delay to tell whether the game is still paused.
    eng::Time::setTimeScale(0.0f);
    if (mode() == kTeamDeathmatch)
      if (TDMManager* tdm = TDMManager::Instance.get()) tdm->call("TDMPause", true);
    return;
  }

  if (audio) audio->setGamePlayMusic();
  if (eng::AudioSource* music = sfxData.musicAudioSource.get()) music->volume = 0.0f;
  if (panel) panel->PauseAnimateOUT();
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
  eng::Time::setTimeScale(1.0f);
  if (mode() != kSniper && audio) audio->startPlayingRandomVoices();
  if (BossModeOrganizer* boss = BossModeOrganizer::instance.get()) {
    // In a boss level the organizer's own resume takes over, and the HUD, enemy animation and team
    // match steps below are skipped.
    boss->call("resume");
    return;
  }
  enableHud(true);
  resetEnemyAnimation();
  if (mode() == kTeamDeathmatch)
    if (TDMManager* tdm = TDMManager::Instance.get()) tdm->call("TDMPause", false);
}

eng::Routine AccessibleObjectsHandler::pauseAd() {
  // Both flags are set before the wait, so they take effect even when a quick resume means that no
  // advert follows.
  AdsAdopter::rewardedVideoAdDisplayedRecently = false;
  AdsAdopter::gamePaused = true;
  // The conditions are tested after the delay, not before. In sniper mode a low frame rate also
  // holds the advert back.
  co_await eng::waitRealSeconds(kPauseAdvertDelay);
  // Only a game still paused shows the advert; a quick resume shows none.
  if (eng::Time::timeScale() == 0.0f && (mode() != kSniper || !CalculateFPS::_isLowFPS)) AdsAdopter::showInterstitial();
}

// --- sound and music ----------------------------------------------------------------

void AccessibleObjectsHandler::soundOnOff(bool OnOff) {
  show(soundOnButtonDisplay, OnOff);
  show(soundOffButtonDisplay, !OnOff);
  // Off is a tiny level instead of zero, because setMixerLevel takes its logarithm.
  const float v = OnOff ? 1.0f : kOffLevel;
  // These two sources get the level on their own volume too, in addition to the mixer.
  if (AudioManager* audio = audioManager()) {
    if (eng::AudioSource* s = audio->bulletImpactsAudioSource.get()) s->volume = v;
    if (eng::AudioSource* s = audio->lastBulletBlastAudioSource.get()) s->volume = v;
  }
  setMixerLevel(soundsMixer, v);
  eng::Prefs::setFloat(PrefKeys::GameSoundsPref, v);
}

void AccessibleObjectsHandler::musicOnOff(bool OnOff) {
  // The click is played only while time stands still, so a call made during play makes no sound.
  if (eng::Time::timeScale() == 0.0f) playClick();
  show(musicOnButtonDisplay, OnOff);
  show(musicOffButtonDisplay, !OnOff);
  const float v = OnOff ? 1.0f : kOffLevel;
  setMixerLevel(mixer, v);
  eng::Prefs::setFloat(PrefKeys::GameMusicPref, v);
}

void AccessibleObjectsHandler::Sound_Controller() {
  const eng::Slider* slider = soundSlider.get();
  if (!slider) return;
  const float v = slider->value();
  eng::Log::info("sound slider: " + std::to_string(v));
  show(soundOffButtonDisplay, v <= 0.0f);
  show(soundOnButtonDisplay, v > 0.0f);
  // The small offset keeps the logarithm finite at the slider's left end: 0 becomes 0.0001, or -80
  // dB, while 1 becomes 1.0001, practically 0 dB.
  setMixerLevel(soundsMixer, v + kOffLevel);
  // Stored without the offset, so a slider at 0 is saved as 0.
  eng::Prefs::setFloat(PrefKeys::GameSoundsPref, v);
}

void AccessibleObjectsHandler::Music_Controller() {
  const eng::Slider* slider = musicSlider.get();
  if (!slider) return;
  const float v = slider->value();
  eng::Log::info("music slider: " + std::to_string(v));
  show(musicOffButtonDisplay, v <= 0.0f);
  show(musicOnButtonDisplay, v > 0.0f);
  // The same offset as for the sound slider, here on the music mixer.
  setMixerLevel(mixer, v + kOffLevel);
  eng::Prefs::setFloat(PrefKeys::GameMusicPref, v);
}

void AccessibleObjectsHandler::SetSprintButtonScale(bool isDown) {
  // The two sticks take opposite states, so one replaces the other.
  show(sprintJoystick, isDown);
  show(normalJoyStick, !isDown);
}
