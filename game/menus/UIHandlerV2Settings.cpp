// The main menu's settings panel: each handler sets its controls, applies
// the value to the engine or to a shared static, and stores it. The
// initialisation sequence replays the stored values when the menu starts.

#include <any>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameMixers.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Vfx.h"
#include "game/core/deviceinfo.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/services/DailyRewardsInterface.h"

namespace {

constexpr float kDefaultSensitivity = 0.71f;
// Floor of both multipliers, so a slider at 0 still leaves a fifth of the normal sensitivity.
constexpr float kLeastMultiplier = 0.2f;
constexpr int kMenuScene = 2;
/// The build number the device section shows.
constexpr const char* kBundleVersion = "39";

// A handle that resolves to nothing is skipped, so a scene may leave these controls unassigned.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Sets the slider without its change event. The handlers here move their own slider, and a
// notification could call the same handler again.
void setSlider(const eng::Handle<eng::Slider>& slider, float value) {
  if (eng::Slider* s = slider.get()) s->setValueWithoutNotify(value);
}

void setText(const eng::Handle<eng::Text>& text, std::string value) {
  if (eng::Text* t = text.get()) t->text = std::move(value);
}

/// A volume in (0, 1] as a mixer level: full volume is about 0 dB, the
/// switched-off 0.0001 about -74 dB, a slider at 0 -80 dB.
float volumeToDb(float volume) { return 20.0f * std::log10(volume + 0.0001f); }

// Converts the linear slider value to decibels before it reaches the mixer; 0.5 becomes about -6
// dB. A missing mixer is ignored.
void setMixerVolume(const std::shared_ptr<eng::AudioMixer>& mixer, float volume) {
  if (mixer) mixer->setFloat(kMixerVolume, volumeToDb(volume));
}

// Accepts a bool as it is and reads other arguments as an integer, where nonzero means true. The
// pointer form of any_cast returns null on a type mismatch instead of throwing.
bool flagOf(const eng::Arg& a) {
  const bool* b = std::any_cast<bool>(&a);
  return b ? *b : eng::argInt(a) != 0;
}

}  // namespace

// Binds the panel's handlers by name and converts each argument to the type its handler takes.
// On/off settings arrive either as an integer status or through flagOf, which takes both forms.
void UIHandlerV2::registerSettingsMethods() {
  method("QualitySettingsHandler", [this](const eng::Arg& a) { QualitySettingsHandler(eng::argInt(a)); });
  method("SensitivityHandler", [this](const eng::Arg& a) { SensitivityHandler(eng::argFloat(a)); });
  method("SensitivityScopeHandler", [this](const eng::Arg& a) { SensitivityScopeHandler(eng::argFloat(a)); });
  method("ControlDefaultButton", [this] { ControlDefaultButton(); });
  method("AimAssistController", [this](const eng::Arg& a) { AimAssistController(eng::argInt(a)); });
  method("soundsDefaultButton", [this] { soundsDefaultButton(); });
  method("Sounds_Controller", [this](const eng::Arg& a) { Sounds_Controller(eng::argFloat(a)); });
  method("Volume_Controller", [this](const eng::Arg& a) { Volume_Controller(eng::argFloat(a)); });
  method("soundOnOff", [this](const eng::Arg& a) { soundOnOff(flagOf(a)); });
  method("musicOnOff", [this](const eng::Arg& a) { musicOnOff(flagOf(a)); });
  method("VFXController", [this](const eng::Arg& a) { VFXController(flagOf(a)); });
  method("EnableFps", [this](const eng::Arg& a) { EnableFps(eng::argInt(a)); });
  method("antiAliasing", [this](const eng::Arg& a) { antiAliasing(eng::argInt(a)); });
  method("deviceInfo", [this] { deviceInfo(); });
  method("resetAll", [this] { resetAll(); });
  method("AllSettingInit", [this] { startRoutine(AllSettingInit(), "AllSettingInit"); });
}

// Replays the stored settings through the same handlers the controls use, so engine state,
// controls and stored values agree afterwards. Each handler also writes its value back. The eight
// pauses of 0.05 s spread the work over at least 0.4 s.
eng::Routine UIHandlerV2::AllSettingInit() {
  QualitySettingsHandler(PlayerPrefManager::currentGraphicsLevel());
  co_await eng::waitSeconds(0.05f);
  SensitivityHandler(PlayerPrefManager::currentSensitivityLevel());
  co_await eng::waitSeconds(0.05f);
  SensitivityScopeHandler(PlayerPrefManager::currentSensitivityScopeLevel());
  co_await eng::waitSeconds(0.05f);
  // A missing key counts as 1, so aim assist starts switched on; a stored value other than 1
  // switches it off.
  AimAssistController(eng::Prefs::getInt(PrefKeys::AimAssistStatus, 1) == 1 ? 1 : 0);
  co_await eng::waitSeconds(0.05f);
  // With nothing stored, sounds and music both start at full volume.
  Sounds_Controller(eng::Prefs::getFloat(PrefKeys::GameSoundsPref, 1.0f));
  co_await eng::waitSeconds(0.05f);
  Volume_Controller(eng::Prefs::getFloat(PrefKeys::GameMusicPref, 1.0f));
  co_await eng::waitSeconds(0.05f);
  // The frame rate display and anti-aliasing default to 0, so both stay off until the player turns
  // them on.
  EnableFps(eng::Prefs::getInt(PrefKeys::fpsDispStatus, 0) == 1 ? 1 : 0);
  co_await eng::waitSeconds(0.05f);
  antiAliasing(eng::Prefs::getInt(PrefKeys::AntiAliasingStatus, 0) == 1 ? 1 : 0);
  co_await eng::waitSeconds(0.05f);
  deviceInfo();
  // Runs last, since it reports the state the steps above have left behind.
  logAppliedSettings();
}

// Reads the mixers, the multipliers and the frame rate text themselves, so apart from the graphics
// level the line shows what took effect and not merely what was stored.
void UIHandlerV2::logAppliedSettings() const {
  const auto level = [](const std::shared_ptr<eng::AudioMixer>& m) {
    // A missing mixer and a mixer that returns no value both end up as "none" in the log.
    const std::optional<float> dB = m ? m->getFloat(kMixerVolume) : std::nullopt;
    return dB ? fmt::format("{:.1f} dB", *dB) : std::string("none");
  };
  const eng::GameObject* fps = fpsText.get();
  eng::Log::info(fmt::format(
      "settings applied: graphics {}, sensitivity x{:.2f}, scope x{:.2f}, aim assist {}, sounds {}, music {}, "
      "frame rate {}, anti-aliasing {} samples",
      PlayerPrefManager::currentGraphicsLevel(), sensitivityMultiplier, sensitivityScopeMultiplier,
      LookAtEnemy::AimAssist ? "on" : "off", level(soundsMixer), level(mixer),
      fps && fps->activeSelf() ? "shown" : "hidden", eng::QualitySettings::current().antiAliasing));
}

// The level is stored and handed to the hub's object handler whatever its value; only the
// highlight of the chosen button is limited to 0 to 2.
void UIHandlerV2::QualitySettingsHandler(int level) {
  PlayerPrefManager::setCurrentGraphicsLevel(level);
  // Exactly one image is lit, the one whose index equals the level: level 1 shows image 1 and
  // hides 0 and 2. The size check allows for a shorter list.
  if (level >= 0 && level <= 2)
    for (int i = 0; i < 3 && i < static_cast<int>(qualityImages.size()); ++i) show(qualityImages[i], i == level);
  // The hub handler may be absent from the scene, in which case the level is only stored and
  // highlighted.
  if (AccessibleObjectsHandler* hub = world().findObjectOfType<AccessibleObjectsHandler>(true))
    hub->QualitySettingsHandler(level);
}

// The stored value and the slider keep the raw number; only the multiplier is held at the floor. A
// value of 0.1 is stored as 0.1 but applies as 0.2, while 0.71 applies unchanged.
void UIHandlerV2::SensitivityHandler(float value) {
  PlayerPrefManager::setCurrentSensitivityLevel(value);
  setSlider(sensitivitySlider, value);
  sensitivityMultiplier = value < kLeastMultiplier ? kLeastMultiplier : value;
}

// Works like SensitivityHandler, with its own stored value, slider and multiplier for the scope.
void UIHandlerV2::SensitivityScopeHandler(float value) {
  PlayerPrefManager::setCurrentSensitivityScopeLevel(value);
  setSlider(sensitivityScopeSlider, value);
  sensitivityScopeMultiplier = value < kLeastMultiplier ? kLeastMultiplier : value;
}

void UIHandlerV2::ControlDefaultButton() {
  setSlider(sensitivitySlider, kDefaultSensitivity);
  setSlider(sensitivityScopeSlider, kDefaultSensitivity);
  AimAssistController(1);
}

// The on and off buttons are shown in turn, never together. The status is reduced to 1 or 0 before
// it is stored, which is the form AllSettingInit compares against.
void UIHandlerV2::AimAssistController(int status) {
  const bool on = status != 0;
  show(aimONButton, on);
  show(aimOFFButton, !on);
  LookAtEnemy::AimAssist = on;
  eng::Prefs::setInt(PrefKeys::AimAssistStatus, on ? 1 : 0);
}

// Goes through the two controllers, so the mixers, sliders and stored values all return to 1,
// about 0 dB.
void UIHandlerV2::soundsDefaultButton() {
  Sounds_Controller(1.0f);
  Volume_Controller(1.0f);
}

void UIHandlerV2::Sounds_Controller(float volume) {
  setMixerVolume(soundsMixer, volume);
  if (AudioManager* audio = AudioManager::Instance()) {
    // These two sources take the linear volume directly, not the decibel level given to the mixer.
    if (eng::AudioSource* s = audio->bulletImpactsAudioSource.get()) s->volume = volume;
    if (eng::AudioSource* s = audio->lastBulletBlastAudioSource.get()) s->volume = volume;
  }
  setSlider(soundsSlider, volume);
  eng::Prefs::setFloat(PrefKeys::GameSoundsPref, volume);
}

// Does for the music mixer what Sounds_Controller does for the effects, without separate audio
// sources to adjust.
void UIHandlerV2::Volume_Controller(float volume) {
  eng::Log::info(fmt::format("music volum: val= {}", volume));
  setMixerVolume(mixer, volume);
  eng::Prefs::setFloat(PrefKeys::GameMusicPref, volume);
  setSlider(audioSlider, volume);
}

// Off is 0.0001 and not 0, and that value is also stored and shown on the slider, so the next
// start replays the near-silent level.
void UIHandlerV2::soundOnOff(bool on) { Sounds_Controller(on ? 1.0f : 0.0001f); }

void UIHandlerV2::musicOnOff(bool on) { Volume_Controller(on ? 1.0f : 0.0001f); }

// The argument is true to switch the effects off. A device level below 3 hides them whatever the
// argument: level 2 with false still deactivates each holder and stores 0.
void UIHandlerV2::VFXController(bool off) {
  const bool hide = deviceinfo::deviceLevel < 3 || off;
  for (Vfx* holder : world().findObjectsOfType<Vfx>(true)) holder->gameObject().setActive(!hide);
  eng::Prefs::setInt(PrefKeys::VFXStatus, hide ? 0 : 1);
}

// The counter's text follows the same flag as its two buttons, so display and buttons can't
// disagree.
void UIHandlerV2::EnableFps(int status) {
  const bool on = status != 0;
  show(fpsOnButton, on);
  show(fpsOffButton, !on);
  show(fpsText, on);
  eng::Prefs::setInt(PrefKeys::fpsDispStatus, on ? 1 : 0);
}

void UIHandlerV2::antiAliasing(int status) {
  // On asks the renderer for two samples per pixel.
  const bool on = status != 0;
  show(antiAliasingOnButton, on);
  show(antiAliasingOffButton, !on);
  // "Off" is one sample, not none.
  eng::QualitySettings::current().antiAliasing = on ? 2 : 1;
  eng::Prefs::setInt(PrefKeys::AntiAliasingStatus, on ? 1 : 0);
}

// Fills in the device section. The memory size is a bare number of megabytes, and the two memory
// usage fields show a fixed placeholder.
void UIHandlerV2::deviceInfo() {
  setText(gameVersion, eng::Platform::appVersion());
  setText(bundleVersion, kBundleVersion);
  setText(deviceModel, eng::Platform::deviceModel());
  setText(Os, eng::Platform::operatingSystem());
  setText(graphicsApi, eng::Platform::graphicsDevice());
  setText(ram, std::to_string(eng::Platform::systemMemoryMb()));
  setText(memTotal, "---");
  setText(memAllocated, "---");
}

void UIHandlerV2::resetAll() {
  // The calendar is reset before the stored values are deleted, so whatever it writes while
  // resetting is wiped as well.
  if (eng::GameObject* daily = dailyRewardGameObject.get())
    if (auto* calendar = daily->getComponent<Harrowby::DailyRewardsInterface>()) calendar->resetDailyRewards();
  eng::Prefs::deleteAll();
  // A static outlives the scene, so it has to be put back by hand before the menu is loaded again.
  LevelSelectionHandlerV2::levelSelected = 1;
  world().loadScene(kMenuScene);
}
