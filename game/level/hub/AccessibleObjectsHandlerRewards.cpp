// The level hub's side of the rewarded videos: the buttons that ask for a
// video, the offers that pause the level, the per-frame dispatch of granted
// rewards, the save-life panel with its give-up path, health kits, grenades,
// the health bar and the team-deathmatch respawn.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include <fmt/format.h>

#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/HR_CountAnimation.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/InputControl.h"
#include "game/player/body/PainFade.h"
#include "game/player/weapons/AmmoText.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

// Values compared with LevelSelectionHandlerV2::modeSelected. Modes other than classic share
// kOtherCap, and the team-deathmatch value only matters when a respawn picks the initial gun.
constexpr int kClassic = 1;
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
// The kinds are the values kept in UIHandlerV2::rewardIndex, a single shared slot. Each request
// overwrites it, and LifeSaved and ActivateVideoNotFound read it back to decide what to do, so the
// numbers must agree with whatever other code writes there.
constexpr int kReviveKind = 1;
constexpr int kSkipKind = 2;
/// Resumes play from the save-life panel without restoring health.
constexpr int kResumeKind = 3;
constexpr int kDoubleRewardKind = 5;
constexpr int kHealthKitKind = 7;
constexpr int kGrenadeKind = 8;
// Written to the stored grenade count as it is, not added to it.
constexpr int kGrenadesGranted = 3;
constexpr int kHeadshotCoins = 100;
/// The boss levels' scene: a skip from it goes Home.
constexpr int kBossSceneIndex = 12;
/// Every fifth classic level is a boss level.
constexpr int kBossEvery = 5;
/// The level caps of the stored "MaxClearedLevel".
constexpr int kClassicCap = 60;
constexpr int kOtherCap = 10;
/// The campaigns' lengths when the template gives none.
constexpr int kClassicLevels = 60;
constexpr int kSniperLevels = 20;
// Seconds of real time, not game time.
constexpr float kButtonGuard = 0.5f;

int mode() { return LevelSelectionHandlerV2::modeSelected; }

// An unset or dead handle is skipped silently, so a scene that lacks one of the panels still runs
// the rest of the calling method.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

// The health-kit button stops pulsing and sits back at its place.
void calmHealthKitButton(const eng::Handle<eng::GameObject>& button, bool resetPosition) {
  // The animator is switched off before the scale is set, because a stopped pulse leaves the
  // button at whatever size it had reached. Callers that pass false for resetPosition keep the
  // button's anchored position.
  eng::GameObject* b = button.get();
  if (!b) return;
  if (eng::Animator* pulse = b->getComponent<eng::Animator>()) pulse->setEnabled(false);
  b->transform().setLocalScale({1, 1, 1});
  if (resetPosition)
    if (eng::RectTransform* rect = b->getComponent<eng::RectTransform>()) rect->setAnchoredPosition({0, 0});
}

void showKits(const eng::Handle<eng::Text>& text, int kits) {
  if (eng::Text* t = text.get()) t->text = std::to_string(kits);
}

}  // namespace

// Binds the string names by which other objects and scene events reach these members. The strings
// are the contract: renaming a member is harmless, but changing a string breaks its callers at run
// time without a compile error.
void AccessibleObjectsHandler::registerRewards() {
  // Accepts a real bool or, when the argument holds another type, a number where non-zero means
  // true. The pointer form of any_cast gives null on a type mismatch instead of throwing.
  const auto flag = [](const eng::Arg& a) {
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  // A call without a usable number opens the panel as a revive offer.
  method("ShowSaveLifeUI", [this](const eng::Arg& a) { ShowSaveLifeUI(eng::argInt(a, kReviveKind)); });
  method("SaveMe", [this] { SaveMe(); });
  method("pauseSaveMeSliderAnimator", [this] { pauseSaveMeSliderAnimator(); });
  method("resumeSaveMeSliderAnimator", [this] { resumeSaveMeSliderAnimator(); });
  method("LetMeDie", [this] { LetMeDie(); });
  method("LifeSaved", [this] { LifeSaved(); });
  method("SkipLevelButton", [this] { SkipLevelButton(); });
  method("SkipLevelReward", [this] { SkipLevelReward(); });
  method("doubleReward", [this] { doubleReward(); });
  method("HealthReviveButton", [this] { HealthReviveButton(); });
  method("GetHealthKitWithVideoButton", [this] { GetHealthKitWithVideoButton(); });
  method("CloseGetHealthPanel", [this] { CloseGetHealthPanel(); });
  method("HealthKitRewardResult", [this, flag](const eng::Arg& a) { HealthKitRewardResult(flag(a)); });
  method("showGetGrenadePanel", [this] { showGetGrenadePanel(); });
  method("GetGrenadeWithVideoButton", [this] { GetGrenadeWithVideoButton(); });
  method("CloseGetGrenadePanel", [this] { CloseGetGrenadePanel(); });
  method("GrenadeRewardResult", [this, flag](const eng::Arg& a) { GrenadeRewardResult(flag(a)); });
  method("setAmmo", [this] { setAmmo(); });
  method("showRewardedVideo", [this](const eng::Arg& a) { showRewardedVideo(eng::argInt(a)); });
  method("ActivateVideoNotFound", [this] { ActivateVideoNotFound(); });
  method("updateHealthBar", [this](const eng::Arg& a) { updateHealthBar(eng::argFloat(a)); });
  method("respawnPlayer", [this] { respawnPlayer(); });
  routine("protectVulnerableButtonsCoroutine", [this] { return protectVulnerableButtonsCoroutine(); });
  routine("doubleRewardCounterCoroutine",
          [this](const eng::Arg& a) { return doubleRewardCounterCoroutine(eng::argInt(a)); });
}

// --- the reward dispatch -------------------------------------------------------------

void AccessibleObjectsHandler::update() {
  // Rewards wait while an ad is on screen, since the handlers restart time, change panels or load
  // a scene. With a health kit and a grenade both pending, the kit is granted in the first free
  // frame and the grenade in the next. Each flag is lowered only after its handler returns, so it
  // is still up while the handler runs.
  if (AdsAdopter::adDisplaying) return;
  // The first raised flag only; the others wait for later frames.
  if (healthKitReward) {
    HealthKitRewardResult(true);
    healthKitReward = false;
  } else if (grenadeReward) {
    GrenadeRewardResult(true);
    grenadeReward = false;
  } else if (lifeSavedBool) {
    LifeSaved();
    lifeSavedBool = false;
  } else if (skipLevelRewardBool) {
    SkipLevelReward();
    skipLevelRewardBool = false;
  } else if (doubleRewardBool) {
    doubleReward();
    doubleRewardBool = false;
  }
}

// Blocks the listed buttons briefly so that a second tap cannot repeat the action just started.
// Afterwards every listed button becomes interactable, whatever its state was before.
eng::Routine AccessibleObjectsHandler::protectVulnerableButtonsCoroutine() {
  for (const eng::Handle<eng::Button>& b : vulnerableButtons)
    if (eng::Button* button = b.get()) button->interactable = false;
  // The wait runs on real time because the offers set the time scale to 0, where a scaled wait
  // would never end. The handles are resolved again afterwards, since a button may be destroyed in
  // the meantime.
  co_await eng::waitRealSeconds(kButtonGuard);
  for (const eng::Handle<eng::Button>& b : vulnerableButtons)
    if (eng::Button* button = b.get()) button->interactable = true;
}

// --- save-life (revive) ------------------------------------------------------------

void AccessibleObjectsHandler::ShowSaveLifeUI(int index) {
  // The kind is remembered for LifeSaved, which heals for a revive but only resumes play for
  // kResumeKind.
  UIHandlerV2::rewardIndex = index;
  eng::Time::setTimeScale(0.0f);
  enableHud(false);
  showPainImage(false);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  show(uIPanels.saveLifePanel, true);
  if (eng::Animator* countDown = saveLifeSliderAnimator.get()) {
    // SaveMe leaves the count-down at speed 0, so a reopened panel needs its speed restored as
    // well as the rewind to the start.
    countDown->speed = 1.0f;
    countDown->rebind();
  }
}

void AccessibleObjectsHandler::SaveMe() {
  pauseSaveMeSliderAnimator();
  startRoutine(protectVulnerableButtonsCoroutine(), "protectVulnerableButtonsCoroutine");
  playClick();
  // Replaces the kind the panel was opened with, so a granted video leads to the full revive even
  // if the panel was opened only to resume. It is set before the ad is requested because the
  // not-found notice is chosen from it.
  UIHandlerV2::rewardIndex = kReviveKind;
  AdsAdopter::showRewarded();
}

void AccessibleObjectsHandler::pauseSaveMeSliderAnimator() {
  if (eng::Animator* countDown = saveLifeSliderAnimator.get()) countDown->speed = 0.0f;
}

void AccessibleObjectsHandler::resumeSaveMeSliderAnimator() {
  if (eng::Animator* countDown = saveLifeSliderAnimator.get()) countDown->speed = 1.0f;
}

void AccessibleObjectsHandler::LetMeDie() {
  // A revive video still running decides; only its early close lets the player die.
  if (AdsAdopter::revivingPlayer) {
    // The call uses up the flag and leaves the panel and the frozen time as they are. A later
    // call, with the flag still down, goes on to the death.
    AdsAdopter::revivingPlayer = false;
    return;
  }
  eng::Log::info("let me die invoked");
  startRoutine(protectVulnerableButtonsCoroutine(), "protectVulnerableButtonsCoroutine");
  if (AudioManager* audio = audioManager()) audio->stopPlayigRandomVoices();
  FPSPlayer* player = playerData.fpsPlayerScript.get();
  if (player)
    if (InputControl* input = player->InputComponent.get()) input->setEnabled(false);
  playClick();
  // Time runs again and the panel is gone before the player is told to die, so the death does not
  // start in a frozen level.
  eng::Time::setTimeScale(1.0f);
  show(uIPanels.saveLifePanel, false);
  showPainImage(false);
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) hud->gameObject().setActive(false);
  if (player) player->SendMessageDie();
}

// Undoes what ShowSaveLifeUI did, then heals if the kind is a revive. Any other kind except resume
// returns at once with nothing changed, so callers must set rewardIndex first, as respawnPlayer
// does.
void AccessibleObjectsHandler::LifeSaved() {
  const int kind = UIHandlerV2::rewardIndex;
  if (kind != kReviveKind && kind != kResumeKind) return;
  if (kind == kReviveKind) AdsAdopter::revivingPlayer = false;
  eng::Time::setTimeScale(1.0f);
  show(uIPanels.saveLifePanel, false);
  enableHud(true);
  if (kind == kReviveKind) resetEnemyAnimation();
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
  // A resume ends here: time, HUD and controls are back, while health, pain effect and kit button
  // stay untouched.
  if (kind != kReviveKind) return;
  if (FPSPlayer* player = playerData.fpsPlayerScript.get()) {
    player->hitPoints = player->maximumHitPoints;
    updateHealthBar(player->hitPoints);
    if (PainFade* pain = player->painFadeComponent.get()) pain->disablePainEffect();
    eng::Log::info(fmt::format("player revived: health {:.0f}", player->hitPoints));
  }
  showPainImage(true);
  calmHealthKitButton(healthReviveButton, true);
}

// --- skip level ------------------------------------------------------------------------

void AccessibleObjectsHandler::SkipLevelButton() {
  startRoutine(protectVulnerableButtonsCoroutine(), "protectVulnerableButtonsCoroutine");
  playClick();
  UIHandlerV2::rewardIndex = kSkipKind;
  AdsAdopter::showRewarded();
}

// Records the skipped level as cleared, moves the selection on by one, then either goes Home or
// reloads the scene for the next level. Progress is written first because it is compared with the
// level being skipped, not the one after it.
void AccessibleObjectsHandler::SkipLevelReward() {
  // A reference to the shared selection, so the increment below also changes what the reloaded
  // scene will see.
  int& level = LevelSelectionHandlerV2::levelSelected;
  const std::string key = PrefKeys::maxLevelClearedKey(mode());
  const int m = eng::Prefs::getInt(key, 0);
  if (level >= m) eng::Prefs::setInt(key, m + 1);
  if (level < (mode() == kClassic ? kClassicCap : kOtherCap)) {
    const int c = eng::Prefs::getInt(PrefKeys::MaxClearedLevel, 0);
    // The stored value only rises. Skipping classic level 7 with 7 stored writes 8; replaying
    // level 3 with 8 stored writes nothing.
    if (level >= c) eng::Prefs::setInt(PrefKeys::MaxClearedLevel, level + 1);
  }
  // The mode's last level has no next one to reach: the skip goes Home.
  const int levels = !levelsData.soldiersCount.empty() ? static_cast<int>(levelsData.soldiersCount.size())
                     : mode() == kSniper                ? kSniperLevels
                                                        : kClassicLevels;
  // Decided before the increment, so the selection never moves past the final level. The length is
  // the number of soldiersCount entries, or the fixed campaign length when that list is empty.
  const bool lastLevel = level >= levels;
  if (!lastLevel) ++level;
  const int shown = eng::Prefs::getInt(PrefKeys::LevelCountForNextButton, 0);
  // Counts up to 3 and then stays there.
  if (shown <= 2) eng::Prefs::setInt(PrefKeys::LevelCountForNextButton, shown + 1);

  const int scene = world().activeScene().buildIndex;
  // The level here is already the next one. Skipping classic level 4 selects 5, and 5 % 5 is 0, so
  // the player goes Home instead of reloading a scene that is not the boss level's. Sniper levels
  // are exempt from the every-fifth rule.
  if (lastLevel || scene == kBossSceneIndex || (mode() != kSniper && level % kBossEvery == 0)) {
    // The call reports whether anything answered. If nothing did, the player stays in the current
    // scene with progress already saved.
    if (!call("GamePlayButtonsHandler", std::string("Home")))
      eng::Log::warning("skip level: the result buttons are missing, no way Home");
    return;
  }
  world().loadScene(scene);
}

// --- double reward -------------------------------------------------------------------

void AccessibleObjectsHandler::doubleReward() {
  eng::Log::info("doubleReward() invoked");
  const eng::Text* total = nullptr;
  if (mode() == kSniper) {
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) total = sniper->totalCashOfCompletePanel.get();
  } else if (textData.statsText.size() > 3) {
    total = textData.statsText[3].get();
  }
  const int shown = total ? static_cast<int>(HR_CountAnimation::numberIn(total->text)) : 0;
  doubleRewardDelay = eng::Time::realtimeSinceStartup();
  const int again = currentLevelReward + cashPicked + kHeadshotCoins * headShotCount;
  startRoutine(doubleRewardCounterCoroutine(shown + again), "doubleRewardCounterCoroutine");
  // Receives only the extra amount, not the label's new total.
  PlayerPrefManager::setPlayerCash(again);
}

// Starts the count one frame later and looks the label up again, because a pointer taken before
// the wait might no longer be valid. Sniper mode has its own label; the others use the fourth
// statistics text, hence the size check.
eng::Routine AccessibleObjectsHandler::doubleRewardCounterCoroutine(int targetValue) {
  co_await eng::nextFrame();
  eng::Text* total = nullptr;
  if (mode() == kSniper) {
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) total = sniper->totalCashOfCompletePanel.get();
  } else if (textData.statsText.size() > 3) {
    total = textData.statsText[3].get();
  }
  if (total)
    if (HR_CountAnimation* count = total->getComponent<HR_CountAnimation>()) count->restartCounter(targetValue);
}

// --- health kits -------------------------------------------------------------------------

void AccessibleObjectsHandler::HealthReviveButton() {
  playClick();
  int kits = eng::Prefs::getInt(PrefKeys::Total_HealthKits, 0);
  if (kits <= 0) {
    eng::Time::setTimeScale(0.0f);
    enableHud(false);
    showPainImage(false);
    if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
    show(uIPanels.getHealthKitPanel, true);
    return;
  }
  FPSPlayer* player = playerData.fpsPlayerScript.get();
  if (!player || player->hitPoints >= player->maximumHitPoints) return;
  // Decrements before storing, so the saved count and the shown count are the same number.
  PlayerPrefManager::setTotal_HealthKits(--kits);
  showKits(textData.healthKitText, kits);
  player->hitPoints = player->maximumHitPoints;
  updateHealthBar(player->hitPoints);
  calmHealthKitButton(healthReviveButton, true);
  if (PainFade* pain = player->painFadeComponent.get()) pain->disablePainEffect();
}

void AccessibleObjectsHandler::GetHealthKitWithVideoButton() {
  UIHandlerV2::rewardIndex = kHealthKitKind;
  AdsAdopter::showRewarded();
}

void AccessibleObjectsHandler::CloseGetHealthPanel() {
  eng::Time::setTimeScale(1.0f);
  show(uIPanels.getHealthKitPanel, false);
  enableHud(true);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
}

// Adds one kit to the stock without using it; the player still has to press the health button to
// heal. A false result returns early and leaves the panel open and time stopped.
void AccessibleObjectsHandler::HealthKitRewardResult(bool healthGiven) {
  if (!healthGiven) return;
  const int kits = eng::Prefs::getInt(PrefKeys::Total_HealthKits, 0) + 1;
  PlayerPrefManager::setTotal_HealthKits(kits);
  showKits(textData.healthKitText, kits);
  show(uIPanels.getHealthKitPanel, false);
  enableHud(true);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
  eng::Time::setTimeScale(1.0f);
  resetEnemyAnimation();
  calmHealthKitButton(healthReviveButton, false);
}

// --- grenades ----------------------------------------------------------------------------

void AccessibleObjectsHandler::showGetGrenadePanel() {
  eng::Time::setTimeScale(0.0f);
  enableHud(false);
  showPainImage(false);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  show(uIPanels.getGrenadePanel, true);
}

void AccessibleObjectsHandler::GetGrenadeWithVideoButton() {
  UIHandlerV2::rewardIndex = kGrenadeKind;
  AdsAdopter::showRewarded();
}

void AccessibleObjectsHandler::CloseGetGrenadePanel() {
  eng::Time::setTimeScale(1.0f);
  show(uIPanels.getGrenadePanel, false);
  enableHud(true);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
}

void AccessibleObjectsHandler::GrenadeRewardResult(bool GrenadeGiven) {
  if (!GrenadeGiven) return;
  // Stored before setAmmo, which carries the number over to the weapon. If the weapon already
  // holds more, say 5, setAmmo raises the stored 3 to 5 instead of taking grenades away.
  eng::Prefs::setInt(PrefKeys::TotalGrenades, kGrenadesGranted);
  setAmmo();
  show(uIPanels.getGrenadePanel, false);
  enableHud(true);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(true);
  eng::Time::setTimeScale(1.0f);
  resetEnemyAnimation();
  AmmoText::grenadeTextInitialized = false;
}

// Brings the saved count and the weapon's ammo to the larger of the two. Stored 3 with 1 in hand
// gives the weapon 3; stored 1 with 4 in hand saves 4. Without a grenade weapon, nothing changes.
void AccessibleObjectsHandler::setAmmo() {
  WeaponBehavior* frag = grenade.get();
  if (!frag) return;
  const int stored = eng::Prefs::getInt(PrefKeys::TotalGrenades, 0);
  if (stored < frag->ammo)
    eng::Prefs::setInt(PrefKeys::TotalGrenades, frag->ammo);
  else if (frag->ammo < stored)
    frag->ammo = stored;
}

// --- videos and notices ------------------------------------------------------------------

void AccessibleObjectsHandler::showRewardedVideo(int index) {
  UIHandlerV2::rewardIndex = index;
  AdsAdopter::showRewarded();
}

// Shows the notice on the panel that made the last request, found through rewardIndex. Kinds
// without a case show nothing.
void AccessibleObjectsHandler::ActivateVideoNotFound() {
  switch (UIHandlerV2::rewardIndex) {
    case kReviveKind: show(textData.saveLife_VideoNotFound, true); break;
    case kSkipKind: show(textData.fail_VideoNotFound, true); break;
    case kDoubleRewardKind: show(textData.doubleReward_VideoNotFound, true); break;
    case kHealthKitKind: show(textData.getHealthKit_VideoNotFound, true); break;
    default: break;
  }
}

// --- the health bar -----------------------------------------------------------------------

void AccessibleObjectsHandler::updateHealthBar(float hitpoints) {
  const FPSPlayer* player = playerData.fpsPlayerScript.get();
  // Falls back to 1 when there is no player or no positive maximum, which avoids a division by
  // zero.
  const float most = player && player->maximumHitPoints > 0.0f ? player->maximumHitPoints : 1.0f;
  const float fill = hitpoints / most;
  if (mode() == kSniper) {
    if (eng::Image* bar = playerHealthFillImageSniper.get()) bar->setFillAmount(fill);
    // The sniper bar changes only its length; the colours below belong to the ordinary bar.
    return;
  }
  eng::Image* bar = healthBar.get();
  if (!bar) return;
  bar->setFillAmount(fill);
  const eng::Vec4 green{0, 1, 0, 1};
  const eng::Vec4 orange{1, 143.0f / 255.0f, 0, 1};
  const eng::Vec4 red{1, 0, 0, 1};
  // Both limits are exclusive: with a maximum of 100, 71 points are green, 70 are orange and 20
  // are red.
  bar->color = fill > 0.7f ? green : fill > 0.2f ? orange : red;
}

// --- team-deathmatch respawn ------------------------------------------------------------

void AccessibleObjectsHandler::respawnPlayer() {
  // LifeSaved acts on the stored kind, which may be left over from another offer. Forcing a revive
  // makes it restore full health as well as the HUD.
  UIHandlerV2::rewardIndex = kReviveKind;
  LifeSaved();
  PlayerWeapons* weapons = playerData.playerWeaponScript.get();
  if (weapons) weapons->undoDeadDrop();
  setInitialGun(mode() == kTeamDeathmatch);
  if (!weapons) return;
  // Ownership is granted before the selection below, so the chosen gun is already marked as held.
  for (int gun : unlockedGuns)
    if (WeaponBehavior* w = weapons->weaponAt(gun)) w->haveWeapon = true;
  // gunIndex is a position in unlockedGuns, not a weapon number: with guns 1, 4 and 6 unlocked,
  // index 1 selects weapon 4. The range check also covers an empty list, in which case no gun is
  // selected here.
  if (gunIndex >= 0 && gunIndex < static_cast<int>(unlockedGuns.size()))
    weapons->SelectWeapon(unlockedGuns[static_cast<size_t>(gunIndex)]);
}
