// The level hub's loss sequence, from the player's death fade to the failed
// panel: the level's sounds and soldiers stop, the pre-failed panel, then the
// failed panel with its interstitial and the coins a lost level still pays.
// Its waits are real time, so it runs on while the game stands still.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/GameplayAnimator.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/PlayerWeapons.h"

namespace {

// Takes a lost level from the moment of death to the paid coins. preFailedMethod starts
// preFailedCoroutine, which locks the player's input, quiets the level, clears away the soldiers
// between two waits and then calls LevelFailed. LevelFailed opens the failed screen of the current
// mode and starts StatsHandlerForLevelFailed, which fills in the texts and hands over the coins.
// registerLoss puts the steps under string names, so they can also be called or started by name.
constexpr int kClassic = 1;
constexpr int kSniper = 3;
constexpr int kHeadshotCoins = 100;
constexpr float kToPreFailedPanel = 2.0f;
constexpr float kToFailedPanel = 5.0f;

int mode() { return LevelSelectionHandlerV2::modeSelected; }
const char* modeName() { return mode() == kSniper ? "sniper_mode" : "classic_mode"; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }
// A setting that was never stored reads as 1, so music counts as on by default.
bool musicOn() { return eng::Prefs::getInt(PrefKeys::MusicStatus, 1) == 1; }

void stopOcean() {
  if (AudioManager* audio = audioManager()) audio->stopOceanFx();
}

// An index past the end of the list, or a text that is gone, is skipped without a word.
void setText(const std::vector<eng::Handle<eng::Text>>& texts, size_t index, int value) {
  if (index < texts.size())
    if (eng::Text* t = texts[index].get()) t->text = std::to_string(value);
}

}  // namespace

void AccessibleObjectsHandler::registerLoss() {
  method("preFailedMethod", [this] { preFailedMethod(); });
  routine("preFailedCoroutine", [this] { return preFailedCoroutine(); });
  method("LevelFailed", [this] { LevelFailed(); });
  routine("StatsHandlerForLevelFailed", [this] { return StatsHandlerForLevelFailed(); });
  method("unarm", [this](const eng::Arg& a) {
    // The argument may arrive as a bool or as a number: a bool is used as it is, otherwise 0 means
    // false and any other number true.
    const bool* b = std::any_cast<bool>(&a);
    unarm(b ? *b : eng::argInt(a) != 0);
  });
}

void AccessibleObjectsHandler::preFailedMethod() { startRoutine(preFailedCoroutine(), "preFailedCoroutine"); }

// Counted from the start, the pre-failed panel appears after 2 seconds and LevelFailed runs after
// 7. The input and the sounds are stopped before the first wait, so the player can no longer act
// during the fade.
eng::Routine AccessibleObjectsHandler::preFailedCoroutine() {
  show(uIPanels.saveLifePanel, false);
  if (const FPSPlayer* p = playerData.fpsPlayerScript.get())
    if (InputControl* input = p->InputComponent.get()) input->setEnabled(false);
  enableHud(false);
  AdsAdopter::LogLevelFailed(LevelSelectionHandlerV2::levelSelected, modeName());
  if (musicOn()) stopOcean();
  if (mode() == kSniper)
    if (SniperModeManager* sniper = SniperModeManager::instance.get())
      for (const char* step : {"stopEnemyGunSound", "stopEnemyGun2Sound", "stopPlayigRandomVoices", "stopSirenAndBuzzer"})
        sniper->call(step);
  if (AudioManager* audio = audioManager()) {
    audio->stopPlayigRandomVoices();
    audio->shouldPlayEnemyBulletImpactAudio = false;
  }
  co_await eng::waitRealSeconds(kToPreFailedPanel);

  if (mode() == kClassic || mode() == kSniper) show(preFailedFadeCanvas, true);
  showPainImage(false);
  // Looked up afresh, since the manager fetched before the wait may be gone by now.
  AudioManager* audio = audioManager();
  if (audio)
    if (eng::AudioSource* music = audio->gamePlayMusicAudioSource.get()) music->stop();
  // The soldiers are deactivated, not destroyed, so the objects still exist behind the panels.
  for (Marlowen::BaseScript* soldier : world().findObjectsOfType<Marlowen::BaseScript>())
    soldier->gameObject().setActive(false);
  show(uIPanels.preFailedPanel, true);
  if (audio) audio->playVocalEventSound(audio->youLoseClip);
  co_await eng::waitRealSeconds(kToFailedPanel);

  LevelFailed();
  // A sniper level drops the pre-failed panel at once. The other modes keep it 0.1 seconds longer,
  // while the failed panel starts to animate in.
  if (mode() == kSniper) {
    show(uIPanels.preFailedPanel, false);
    co_return;
  }
  co_await eng::waitRealSeconds(0.1f);
  show(uIPanels.preFailedPanel, false);
}

void AccessibleObjectsHandler::LevelFailed() {
  AdsAdopter::showInterstitial2();
  enableHud(false);
  startRoutine(StatsHandlerForLevelFailed(), "StatsHandlerForLevelFailed");
  eng::GameObject* controls = hudSwitchObject();
  if (controls) controls->setActive(false);
  // The mode's last level cannot be skipped.
  if (LevelSelectionHandlerV2::levelSelected == LevelsOrganizer::getTotalNumberOfLevels())
    if (eng::Button* skip = skipLevelButton.get()) {
      skip->interactable = false;
      if (eng::Animator* pulse = skip->getComponent<eng::Animator>()) pulse->setEnabled(false);
    }
  // From here on Paused refuses to act, so no pause can open over the failed panel.
  canUseEscapePause = false;
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) hud->gameObject().setActive(false);
  GameplayAnimator* failed = uIPanels.levelFailedPanel.get();
  if (musicOn()) {
    if (eng::AudioSource* music = sfxData.musicAudioSource.get()) music->setClip(sfxData.musicClip);
    stopOcean();
    // Added only when the panel has no listener yet, so a second call does not give it two.
    if (failed && !failed->getComponent<eng::AudioListener>()) failed->gameObject().addComponent<eng::AudioListener>();
    eng::AudioSystem& listener = world().system<eng::AudioSystem>();
    // The listener may have been paused or turned down during the level; both are reset so the
    // failed panel can be heard.
    listener.setListenerPaused(false);
    listener.setListenerVolume(1.0f);
  }
  if (const FPSPlayer* p = playerData.fpsPlayerScript.get())
    if (InputControl* input = p->InputComponent.get()) input->setEnabled(false);
  if (mode() == kSniper) {
    // A sniper level shows its failure through its own manager, the other modes through the shared
    // failed panel.
    if (SniperModeManager* sniper = SniperModeManager::instance.get()) sniper->call("Failed");
  } else if (failed) {
    failed->Failed_Complete_AnimateIN();
  }
}

eng::Routine AccessibleObjectsHandler::StatsHandlerForLevelFailed() {
  // Zeroed before the wait, so a lost level pays no level reward. With 3 headshots and 50 coins
  // picked up, the texts show 300, 50 and 350, and 350 goes to setPlayerCash. Without a headshot
  // the first of these texts is left as it was.
  currentLevelReward = 0;
  co_await eng::waitRealSeconds(0.02f);
  const int headshots = headShotCount * kHeadshotCoins;
  if (headShotCount > 0) setText(textData.statsTextLevelFailed, 1, headshots);
  setText(textData.statsTextLevelFailed, 2, cashPicked + currentLevelReward);
  setText(textData.statsTextLevelFailed, 3, cashPicked + currentLevelReward + headshots);
  PlayerPrefManager::setPlayerCash(headshots + cashPicked);
}

void AccessibleObjectsHandler::unarm(bool trueFalse) {
  if (PlayerWeapons* weapons = playerData.playerWeaponScript.get()) weapons->unArm(trueFalse);
}
