/*
 * Holds what a sniper level needs beyond a single objective: the panels between objectives, the
 * briefing text, the result and pause panels, the detail settings for slow devices, the shot count
 * and the list of living enemies. An objective stores its successor here and starts the panel
 * routines on this object, so they outlast the objective that is switched off. On completion the
 * challenge bonus is added to the hub's static level reward, and the sum goes to the cash counter
 * of the result panel. Pausing and resuming mirror each other over the challenge list, the sounds
 * and the detail. The menu buttons play a click and leave the work to the hub.
 */
#include "game/level/sniper/SniperModeManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/CalculateFPS.h"
#include "game/core/DisableTheseObjects.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/sniper/ChallengeController.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/PreGamePlayAnimationControler.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/LookAtEnemy.h"
#include "game/player/body/PainFade.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/services/AdsProtocol.h"

namespace {

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

std::string upper(std::string s) {
  // The `unsigned char` matters: std::toupper is undefined for negative values, which a plain char
  // can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

int level() { return LevelSelectionHandlerV2::levelSelected; }

LevelsOrganizer* organizer() { return LevelsOrganizer::instance.get(); }

AccessibleObjectsHandler* hub() {
  if (LevelsOrganizer* o = organizer())
    if (AccessibleObjectsHandler* h = o->accessibleObjectsHandler.get()) return h;
  return AccessibleObjectsHandler::Instance.get();
}

AudioManager* audio() { return GenericSingletonClass<AudioManager>::instance.get(); }

eng::Text* firstTextIn(const eng::Handle<eng::GameObject>& o) {
  eng::GameObject* g = o.get();
  return g ? g->getComponentInChildren<eng::Text>(true) : nullptr;
}

}  // namespace

SniperModeManager::SniperModeManager() {
  method("lowFpsSetting", [this] { lowFpsSetting(); });
  routine("setQualityForLowFPSCoroutine", [this] { return setQualityForLowFPSCoroutine(); });
  routine("objectiveComplete", [this] { return objectiveComplete(); });
  routine("objectiveUpdate", [this] { return objectiveUpdate(); });
  // The text arrives as a generic argument and is unpacked here; `totalCashCounterMethod` does the
  // same with its number.
  routine("enableTypeWriterCoroutine", [this](const eng::Arg& a) { return enableTypeWriterCoroutine(eng::argString(a)); });
  method("syncCameraRotationWithNextObjective", [this] { syncCameraRotationWithNextObjective(); });
  method("nextObjective", [this] { nextObjective(); });
  method("complete", [this] { complete(); });
  method("Failed", [this] { Failed(); });
  method("totalCashCounterMethod", [this](const eng::Arg& a) { totalCashCounterMethod(eng::argInt(a)); });
  method("paused", [this] { paused(); });
  method("resumed", [this] { resumed(); });
  method("mainMenu", [this] { mainMenu(); });
  method("nextLevel", [this] { nextLevel(); });
  method("restart", [this] { restart(); });
  method("DoubleReward", [this] { DoubleReward(); });
  method("skipLevel", [this] { skipLevel(); });
  method("playClickSound", [this] { playClickSound(); });
  method("addToTotalBulletsFired", [this] { addToTotalBulletsFired(); });
  registerSounds();
}

void SniperModeManager::awake() {
  instance = this;
  // A static outlives the scene, so a flag left up by the previous level is cleared before this
  // one plays.
  ObjectiveController::briefingWaitRunning = false;
}

void SniperModeManager::start() {
  BossModeOrganizer::bossModePaused = false;
  // Both result paths set this to true, so a replay has to start by clearing it.
  BossModeOrganizer::bossModeStopped = false;
  LookAtEnemy::AimAssist = false;
  // A missing entry reads as 0, so a tutorial counts as not done until 1 has been stored.
  zoomSliderTutorialDone = eng::Prefs::getInt("sniperZoomSliderTutorialDone", 0) == 1;
  fireButtonTutorialDone = eng::Prefs::getInt("fireButtonTutorialDone", 0) == 1;
  swipeTutorialDone = eng::Prefs::getInt("swipeTutorialDone", 0) == 1;
  // A weak device, or one already known to be slow, gets the low setting at once; the others are
  // watched for the first seconds of play.
  if (CalculateFPS::_isLowFPS || deviceinfo::deviceLevel < 3)
    lowFpsSetting();
  else
    startRoutine(setQualityForLowFPSCoroutine(), "setQualityForLowFPSCoroutine");
  AdsAdopter::checkAndsetDeviceForLowFPS();
  AdsAdopter::LogLevelLoad(level(), "sniper_mode");
}

// These four static shortcuts give null both when there is no manager and when its field is empty,
// so callers have one case to test.
eng::Slider* SniperModeManager::_slider() { return instance ? instance->slider.get() : nullptr; }
eng::Camera* SniperModeManager::_camera() { return instance ? instance->mainCamera.get() : nullptr; }
eng::GameObject* SniperModeManager::_crosshairZoom() { return instance ? instance->crosshairZoom.get() : nullptr; }
eng::GameObject* SniperModeManager::_crosshair() { return instance ? instance->crosshair.get() : nullptr; }

// --- set-up ---------------------------------------------------------------------------

void SniperModeManager::lowFpsSetting() {
  // The two waters are a pair and have to be switched together, or the level would show both or
  // neither.
  show(highWater, false);
  show(lowWater, true);
  if (LevelsOrganizer* o = organizer()) {
    if (DisableTheseObjects* details = o->gameObject().getComponentInChildren<DisableTheseObjects>(true))
      details->disableDetails();
    if (AccessibleObjectsHandler* h = o->accessibleObjectsHandler.get()) show(h->gameplayParticlesForSniper, false);
  }
}

// The waits add up, so the frame rate is looked at 1, 3, 6 and 9 s after the start. The first low
// reading lowers the detail and ends the watch; after 9 s this routine looks no more.
eng::Routine SniperModeManager::setQualityForLowFPSCoroutine() {
  for (const float wait : {1.0f, 2.0f, 3.0f, 3.0f}) {
    co_await eng::waitSeconds(wait);
    if (CalculateFPS::_isLowFPS) {
      lowFpsSetting();
      co_return;
    }
  }
}

// --- objective panels -------------------------------------------------------------------

eng::Routine SniperModeManager::objectiveComplete() {
  // Game time from the completing kill: at 2 s the zoom is reset and the player put to rest, at 4
  // s the panel shows, and at 6 s the next objective is switched on.
  eng::Log::info("objective complete coroutine");
  co_await eng::waitSeconds(2.0f);
  if (AccessibleObjectsHandler* h = hub())
    if (eng::Slider* zoom = h->sniperZoomSlider.get()) zoom->setValue(0.0f);
  if (LevelsOrganizer* o = organizer()) o->hibernatePlayerAndDisableUI();
  if (AccessibleObjectsHandler* h = hub())
    if (eng::Camera* cam = h->playerData.mainCamera.get()) cam->setEnabled(true);
  co_await eng::waitSeconds(2.0f);
  show(objectiveCompletePanel, true);
  co_await eng::waitSeconds(2.0f);
  // Has to come before the switch-on: the new objective's start places the player at its post,
  // whose rotation is changed here.
  if (level() == 6) syncCameraRotationWithNextObjective();
  // The panel is left up on purpose of the hand-over; the new objective hides it during its own
  // start.
  show(NextObjective, true);
}

eng::Routine SniperModeManager::objectiveUpdate() {
  // Unlike `objectiveComplete`, this neither puts the player to rest nor switches an objective on.
  // The current objective goes on and hides the panel itself.
  eng::Log::info("objective complete coroutine");
  co_await eng::waitSeconds(1.0f);
  if (AccessibleObjectsHandler* h = hub()) {
    if (eng::Slider* zoom = h->sniperZoomSlider.get()) zoom->setValue(0.0f);
    if (eng::Camera* cam = h->playerData.mainCamera.get()) cam->setEnabled(true);
  }
  show(objectiveCompletePanel, true);
}

// The text is taken by value because the routine still needs it after the wait, when a caller's
// temporary string would be gone.
eng::Routine SniperModeManager::enableTypeWriterCoroutine(std::string txt) {
  co_await eng::waitSeconds(1.5f);
  // Written before the panel is switched on, so the panel does not open with the previous
  // briefing.
  if (eng::Text* t = firstTextIn(typeWriterObject)) t->text = upper(txt);
  if (LevelsOrganizer* o = organizer()) show(o->skipButton, true);
  show(typeWriterObject, true);
}

void SniperModeManager::syncCameraRotationWithNextObjective() {
  AccessibleObjectsHandler* h = hub();
  SmoothMouseLook* look = h ? h->smoothCamComponent.get() : nullptr;
  const eng::GameObject* next = NextObjective.get();
  const ObjectiveController* objective = next ? next->getComponent<ObjectiveController>() : nullptr;
  eng::Transform* post = objective ? objective->playerInitPositionAndRotation.get() : nullptr;
  // If the look, the next objective or its post is missing, nothing is changed, so no half-done
  // exchange is left.
  if (!look || !post) return;
  // An exchange in a fixed order: the look takes the post's rotation as its base, then the post
  // takes the rotation the look has now. The reset comes last, because it would otherwise disturb
  // the rotation still to be read, and it spares the new base.
  look->originalRotation = post->rotation();
  post->setRotation(look->transform().rotation());
  look->resetValuesExceptOriginalRotation();
}

void SniperModeManager::nextObjective() {
  // The same hand-over as at the end of `objectiveComplete`, but at once and without the level 6
  // rotation exchange.
  show(objectiveCompletePanel, false);
  show(NextObjective, true);
}

// --- results ----------------------------------------------------------------------------

void SniperModeManager::complete() {
  BossModeOrganizer::bossModeStopped = true;
  ChallengeController* challenges = ChallengeController::instance.get();
  const int bonus = challenges ? challenges->getChallengesRewardValue() : 0;
  // Three cleared challenges at 500 each turn a level reward of 2000 into 3500. The sum is kept in
  // a static and grows with each call, so this must run once per completed level.
  AccessibleObjectsHandler::currentLevelReward += bonus;
  eng::Log::info("sniper level complete: challenge bonus " + std::to_string(bonus) + ", reward " +
                 std::to_string(AccessibleObjectsHandler::currentLevelReward));
  totalCashCounterMethod(AccessibleObjectsHandler::currentLevelReward);
  show(completePanel, true);
  if (level() == 20) show(moreLevelsComingSoon, true);
  if (challenges) challenges->setChallengesTextsAndStatusInCompletePanel();
  AdsProtocol::activateProtocol();
}

void SniperModeManager::totalCashCounterMethod(int cash) {
  startRoutine(totalCashCounterCoroutine(cash), "totalCashCounterCoroutine");
}

eng::Routine SniperModeManager::totalCashCounterCoroutine(int cash) {
  // Real time, so the count starts even while game time stands still. The half second also lets
  // the panel, which `complete` opens after this call, appear first.
  co_await eng::waitRealSeconds(0.5f);
  eng::Log::info("totalCashCounterCoroutine");
  if (eng::Text* total = totalCashOfCompletePanel.get())
    if (HR_CountAnimation* count = total->gameObject().getComponent<HR_CountAnimation>()) count->restartCounter(cash);
}

void SniperModeManager::Failed() {
  BossModeOrganizer::bossModeStopped = true;
  // A level can be lost with enemies still alive, so their sounds and the siren are ended here. No
  // challenge bonus is added on this path.
  stopEnemyGunSound();
  stopEnemyGun2Sound();
  stopSirenAndBuzzer();
  show(failedPanel, true);
  if (ChallengeController* challenges = ChallengeController::instance.get())
    challenges->setChallengesTextsAndStatusInFailedPanel();
  AdsProtocol::activateProtocol();
}

// --- pause ---------------------------------------------------------------------------------

void SniperModeManager::paused() {
  if (ChallengeController* challenges = ChallengeController::instance.get()) show(challenges->inGamePlayChallengesUI, false);
  // Keeps the damage overlay from lying over the pause panel.
  if (AccessibleObjectsHandler* h = hub())
    if (const FPSPlayer* p = h->playerData.fpsPlayerScript.get())
      if (const PainFade* pain = p->painFadeComponent.get())
        if (eng::Image* image = pain->painImageComponent.get()) image->gameObject().setActive(false);
  writePauseBriefing();
  if (eng::Text* coins = coinsDisplayTextInPause.get()) coins->text = std::to_string(PlayerPrefManager::PlayerCashTotal());
  writeProfile();
  show(pausePanel, true);
  if (eng::AudioSource* heli = playerHeliAudioSource.get()) heli->stop();
  lowerDetailForPauseAdvert();
  stopEnemyGunSound();
  stopEnemyGun2Sound();
  stopSirenAndBuzzer();
}

void SniperModeManager::writePauseBriefing() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  if (!objective) return;
  const ObjectiveController* from = objective;
  // The same test the objective uses for its status briefing. With 4 kills required, exactly 4
  // show the next objective's text, while 3 or 5 show the current one's. If the next object is no
  // objective, the current text stays.
  if (objective->customDamageOfRadar && objective->enemiesKilled == objective->enemyKillsRequiredForStatusUpdate)
    if (const eng::GameObject* next = NextObjective.get())
      if (const ObjectiveController* nextObjective = next->getComponent<ObjectiveController>()) from = nextObjective;
  const eng::GameObject* cutScene = from->preGamePlayAnimation.get();
  const PreGamePlayAnimationControler* briefing = cutScene ? cutScene->getComponent<PreGamePlayAnimationControler>() : nullptr;
  // Also written when there is no briefing, so the text of an earlier pause does not remain.
  if (eng::Text* t = PausePanelBriefingText.get()) t->text = briefing ? upper(briefing->breifingText) : std::string();
}

void SniperModeManager::writeProfile() {
  if (eng::Text* t = playerLvlText.get()) t->text = "Lv." + std::to_string(PlayerPrefManager::playerLevel());
  // The stored level less one, but not below 0, gives 10 points each: a stored 13 becomes 120 of
  // 600 and fills the bar to 0.2, while a stored 0 gives 0 rather than -10.
  const int p = std::max(eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(1), 0) - 1, 0);
  if (eng::Text* t = playerProgressText.get()) t->text = std::to_string(p * 10) + "/600";
  // The cast comes before the division; in whole numbers the bar would stay at 0 until 600.
  if (eng::Image* fill = playerProgressFillImageMenu.get()) fill->setFillAmount(static_cast<float>(p * 10) / 600.0f);
  if (eng::Image* avatar = playerAvatarImage.get()) avatar->sprite = avatarFor(getSelectedImageSavedIndex());
  if (eng::Text* t = playerNameText.get()) t->text = upper(getSavedPlayerName());
}

std::string SniperModeManager::avatarFor(int index) const {
  // Has to be tested first, because the fallback to avatar 0 below needs at least one entry.
  if (avatarsList.empty()) return {};
  // The index comes from the prefs and may not fit the list: with 8 avatars, 7 is the highest
  // accepted, and a stored 8 or -1 shows avatar 0.
  if (index < 0 || index >= static_cast<int>(avatarsList.size())) {
    eng::Log::warning("pause panel: stored avatar index " + std::to_string(index) + " is not one of the " +
                      std::to_string(avatarsList.size()) + " avatars; avatar 0 is shown");
    index = 0;
  }
  return avatarsList[static_cast<size_t>(index)];
}

void SniperModeManager::lowerDetailForPauseAdvert() {
  // Devices below level 3 were given the low setting in `start`, so only the water is set for
  // them.
  if (deviceinfo::deviceLevel >= 3)
    if (const DisableTheseObjects* details = DisableTheseObjects::Instance.get(); details && !details->details.empty()) {
      eng::Log::info("if check before foreach");
      for (const eng::Handle<eng::GameObject>& d : details->details)
        if (eng::GameObject* g = d.get()) {
          g->setActive(false);
          eng::Log::info("detail " + g->name + " disabling");
        }
    }
  show(highWater, false);
  show(lowWater, true);
}

void SniperModeManager::restoreDetail() {
  // The same threshold as when pausing: weaker devices keep their low setting for the whole level.
  if (deviceinfo::deviceLevel < 3) return;
  if (const DisableTheseObjects* details = DisableTheseObjects::Instance.get())
    for (const eng::Handle<eng::GameObject>& d : details->details) show(d, true);
  // If the frame rate has been found low, the low water set by the pause stays.
  if (!CalculateFPS::_isLowFPS) {
    show(highWater, true);
    show(lowWater, false);
  }
}

void SniperModeManager::resumed() {
  if (ChallengeController* challenges = ChallengeController::instance.get()) show(challenges->inGamePlayChallengesUI, true);
  restoreDetail();
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) {
    h->enableHud(true);
    h->resetEnemyAnimation();
  }
  if (AudioManager* a = audio()) a->setGamePlayMusic();
  if (AccessibleObjectsHandler* h = hub()) {
    // Comes after the gameplay music is chosen, so 0 is the last volume written here.
    if (eng::AudioSource* music = h->sfxData.musicAudioSource.get()) music->volume = 0.0f;
    if (eng::GameObject* controls = h->hudSwitchObject()) controls->setActive(true);
  }
  // Goes to normal speed and not back to an earlier value, so a briefing that was being skipped
  // continues at 1.
  eng::Time::setTimeScale(1.0f);
  show(pausePanel, false);
  if (eng::AudioSource* heli = playerHeliAudioSource.get()) heli->play();
  // Pausing silenced these sounds without noting which were playing, so the level number decides
  // what starts again.
  if (level() == 7) playSirenAndBuzzer();
  if (level() == 6) playBuzzerSoundContinuesely();
}

// --- buttons ---------------------------------------------------------------------------------

void SniperModeManager::mainMenu() {
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) h->GamePlayButtonsHandler("Home");
}

void SniperModeManager::nextLevel() {
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) h->GamePlayButtonsHandler("Next");
}

void SniperModeManager::restart() {
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) h->GamePlayButtonsHandler("Restart");
  // The cash count of the result panel may still be running when restart is pressed.
  if (AudioManager* a = audio()) a->stopCounterSound();
}

void SniperModeManager::DoubleReward() {
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) h->showDoubleRewardVideo();
}

void SniperModeManager::skipLevel() {
  playClickSound();
  if (AccessibleObjectsHandler* h = hub()) h->SkipLevelButton();
}

void SniperModeManager::playClickSound() {
  if (AudioManager* a = audio()) a->playButtonClickSound();
}

// --- shots and helpers -------------------------------------------------------------------------

void SniperModeManager::addToTotalBulletsFired() {
  // Must run for a shot before its kills are counted: the challenges tell shots apart by this
  // number, and a late increase would credit the kills to the shot before.
  ++bulletFiredCounter;
  ChallengeController::lastBulletFireTime = eng::Time::time();
}

bool SniperModeManager::bulletMissedChallengeCompleted() const {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  if (!objective) return false;
  // The limit is the soldier count of the whole level, plus 3 on level 8. With 4 soldiers, 4 shots
  // still pass, or 7 on level 8. One shot that kills two leaves room for a miss.
  return bulletFiredCounter <= objective->totalEnemiesOfLevel + (level() == 8 ? 3 : 0);
}

void SniperModeManager::addAliveEnemies(eng::GameObject& enemy) {
  // There is no check for duplicates, so an enemy added twice is listed twice. Without a manager
  // the call does nothing.
  if (SniperModeManager* m = instance.get()) m->enemiesAlive.emplace_back(&enemy);
}

void SniperModeManager::removeAliveEnemies(eng::GameObject& enemy) {
  // Removes every entry for this enemy, duplicates included, and does nothing if it is not listed.
  // Handles that yield null do not match and stay, so readers of the list must test them.
  if (SniperModeManager* m = instance.get())
    std::erase_if(m->enemiesAlive, [&](const eng::Handle<eng::GameObject>& h) { return h.get() == &enemy; });
}

void SniperModeManager::enableUI(bool shouldBeEnabled) {
  eng::HudNavigation* nav = eng::World::current().findObjectOfType<eng::HudNavigation>(true);
  if (!nav) return;
  // Set before the switch, so the navigation does not come on with an old camera.
  nav->playerCamera = _camera();
  nav->setEnabled(shouldBeEnabled);
}

int SniperModeManager::getSelectedImageSavedIndex() { return eng::Prefs::getInt("player_avatar_index", 0); }

// Already in upper case, with GUEST when no name is stored; the pause panel's own conversion then
// changes nothing.
std::string SniperModeManager::getSavedPlayerName() { return upper(eng::Prefs::getString(PrefKeys::player_name, "GUEST")); }

// Changes only the picture shown and stores nothing, so the next pause puts back the avatar of the
// saved index.
void SniperModeManager::setPlayerAvatarImage(const std::string& sprite) {
  if (eng::Image* avatar = playerAvatarImage.get()) avatar->sprite = sprite;
}
