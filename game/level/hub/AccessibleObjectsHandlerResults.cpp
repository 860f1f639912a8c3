// The level hub's kill report and the level's end: every enemy death
// reaches DeathCountUpdate, which counts it, moves the classic waves on and
// at the last kill starts the win sequence; the player's death starts the
// loss sequence. Both sequences wait in real time, so they run on while the
// game is paused, and a level ends once: the first of them wins.

#include <fmt/format.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/hub/ResultPanels.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/level/soldiers/BaseScript.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/tdm/BadgesActivater.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TDMPlayerInfo.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/Footsteps.h"
#include "game/player/body/InputControl.h"
#include "game/player/weapons/HeadShotController.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "game/services/AdsProtocol.h"

namespace {

// Turns reported kills and the player's death into a stored level result. DeathCountUpdate hands a
// kill to postKillMode2 in team matches and to postKillMode1 otherwise. A win runs from
// preCompleteCoroutine through ActivateGameplayRewardPanel, LevelCompleted and DelayedComplete to
// StatsHandler; a loss runs from preFailedCoroutine through LevelFailed to
// StatsHandlerForLevelFailed. The sequences pass beginLevelEnd first, which uses levelEndStarted
// to turn later ones away. Progress is stored at the start of a win, while coins and levelResult
// come at the end of either path.
constexpr int kClassic = 1;
constexpr int kTeamDeathmatch = 2;
constexpr int kSniper = 3;
constexpr int kHeadShotCoins = 100;
/// Every fifth unlocked level raises the player level.
constexpr int kUnlocksPerPlayerLevel = 5;
/// The kill count toward the player level: the 19th kill, then every 20th.
constexpr int kKillsPerPlayerLevel = 20;
constexpr int kFirstPlayerLevelKill = 18;
constexpr int kTdmOnBoardingLevel = 4;

int mode() { return LevelSelectionHandlerV2::modeSelected; }
int level() { return LevelSelectionHandlerV2::levelSelected; }
const char* modeName() { return mode() == kSniper ? "sniper_mode" : "classic_mode"; }

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

// An unset preference reads as 1, so music is on until it is switched off.
bool musicOn() { return eng::Prefs::getInt(PrefKeys::MusicStatus, 1) == 1; }

void stopOcean() {
  if (AudioManager* audio = audioManager()) audio->stopOceanFx();
}

// A list shorter than expected, or a text that is gone, is skipped silently.
void setText(const std::vector<eng::Handle<eng::Text>>& texts, size_t i, int value) {
  if (i < texts.size())
    if (eng::Text* t = texts[i].get()) t->text = std::to_string(value);
}

// Ownership is the exact text "Purchased" stored under the gun's name; any other value means not
// owned.
bool owned(std::string_view gun) { return eng::Prefs::getString(gun) == "Purchased"; }

/// Before a full-screen advert: the heavy objects registered for it go.
void freeMemoryForAdvert(eng::World& world) {
  // Handles whose object is already gone are skipped, and the list itself is left unchanged.
  for (const eng::Handle<eng::GameObject>& heavy : AdsProtocol::protocolTargetsFinalList)
    if (eng::GameObject* o = heavy.get()) world.destroy(o);
}

}  // namespace

void AccessibleObjectsHandler::registerResults() {
  const auto flag = [](const eng::Arg& a) {
    // A bool is taken as it is; anything else is read as a number, with 0 as false.
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  // A call by name carries just the headshot flag. The kill is then reported as an enemy's, with
  // index 1.
  method("DeathCountUpdate", [this, flag](const eng::Arg& a) { DeathCountUpdate(flag(a), true, 1); });
  method("DelayedDeathSound", [this] { DelayedDeathSound(); });
  routine("initEnemiesWave", [this] { return initEnemiesWave(); });
  routine("SpawnSoldierWaveGroup", [this](const eng::Arg& a) { return SpawnSoldierWaveGroup(eng::argInt(a)); });
  routine("preCompleteCoroutine", [this] { return preCompleteCoroutine(); });
  routine("preCompleteCoroutine2SkipPreComplete", [this] { return preCompleteCoroutine2SkipPreComplete(); });
  routine("DelayedComplete", [this] { return DelayedComplete(); });
  routine("StatsHandler", [this] { return StatsHandler(); });
  routine("preFailedCoroutine", [this] { return preFailedCoroutine(); });
  routine("StatsHandlerForLevelFailed", [this] { return StatsHandlerForLevelFailed(); });
  method("ActivateGameplayRewardPanel", [this] { ActivateGameplayRewardPanel(); });
  method("LevelCompleted", [this] { LevelCompleted(); });
  method("saveMaxClearedLevelAfterLevelComplete", [this] { saveMaxClearedLevelAfterLevelComplete(); });
  method("disableControl", [this] { disableControl(); });
  method("preFailedMethod", [this] { preFailedMethod(); });
  method("LevelFailed", [this] { LevelFailed(); });
  method("forceComplete", [this] { forceComplete(); });
  method("forceFail", [this] { forceFail(); });
  method("shouldShowRewardProgressLastGunCheckMethod", [this] { shouldShowRewardProgressLastGunCheckMethod(); });
  method("unlockNewGun", [this] { unlockNewGun(); });
  method("GameplayRewardHandler", [this] { GameplayRewardHandler(); });
}

// The gate for both endings. The first caller gets true and sets the flag; each later one gets
// false and has to stop. This also covers one sequence being started twice, as when two kills both
// count as the last.
bool AccessibleObjectsHandler::beginLevelEnd(const char* which) {
  if (levelEndStarted) {
    eng::Log::info(std::string(which) + " ignored: the level has already ended");
    return false;
  }
  levelEndStarted = true;
  return true;
}

// --- the kill report --------------------------------------------------------------

void AccessibleObjectsHandler::DeathCountUpdate(bool isHeadShot, bool wasEnemy, int killedEnemyIndex) {
  // The objective is told by name. If it has no such method the kill is still counted below, and
  // just a warning is logged.
  if (mode() == kSniper)
    if (ObjectiveController* objective = ObjectiveController::instance.get())
      if (!objective->call("updateEnemiesKilled")) eng::Log::warning("kill report: the objective counts no kills yet");
  if (mode() == kTeamDeathmatch) {
    postKillMode2(isHeadShot, wasEnemy, killedEnemyIndex);
    return;
  }
  postKillMode1(isHeadShot);
}

namespace {

void playKillSting(AccessibleObjectsHandler& hub) {
  // An unset preference counts as cleared, so the sound comes at once; with a stored 0 it follows
  // 0.1 seconds later.
  if (eng::Prefs::getInt(PrefKeys::TutorialCleared, 1) != 0)
    hub.DelayedDeathSound();
  else
    hub.invoke("DelayedDeathSound", 0.1f);
}

// Switching off first makes the activation happen again. If the object were still on from the
// headshot before, setActive(true) alone would change nothing.
void restart(const eng::Handle<eng::GameObject>& o) {
  if (eng::GameObject* g = o.get()) {
    g->setActive(false);
    g->setActive(true);
  }
}

}  // namespace

void AccessibleObjectsHandler::DelayedDeathSound() {
  if (sfxData.killRandomSounds.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list; the empty list has already
  // returned above.
  const int i = eng::Random::range(0, static_cast<int>(sfxData.killRandomSounds.size()));
  if (eng::AudioSource* s = sfxData.killSound.get()) s->playOneShot(sfxData.killRandomSounds[static_cast<size_t>(i)]);
}

// True as soon as at most one soldier is left: with 10 soldiers, from the ninth death on. The next
// kill is then the last one.
bool AccessibleObjectsHandler::DeathCountCheck() const { return aiDeathCount >= totalSoldiers - 1; }

void AccessibleObjectsHandler::increaseDeathCount() {
  // The test uses the count before this kill. With 18 earlier kills, 18 + 2 is 20 and the 19th
  // kill raises the level; the next time is at 38 earlier kills, the 39th.
  const int before = deathCountforPlayerLevel++;
  if (before >= kFirstPlayerLevelKill && (before + 2) % kKillsPerPlayerLevel == 0)
    PlayerPrefManager::savePlayerLevel(PlayerPrefManager::playerLevel() + 1);
}

void AccessibleObjectsHandler::postKillMode1(bool isHeadShot) {
  playKillSting(*this);
  // A melee weapon's kill is never a headshot.
  const PlayerWeapons* weapons = playerData.playerWeaponScript.get();
  const WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
  // A weapon is taken for melee when its melee sound has a name. If no weapon is found, the
  // headshot stands.
  const bool melee = weapon && !weapon->meleeSnd.name().empty();
  if (isHeadShot && !melee) {
    restart(headShotObject);
    ++headShotCount;
    // The medal is limited to device levels above 3; the count and the headshot object do not
    // depend on it.
    if (deviceinfo::deviceLevel > 3)
      if (HeadShotController* medal = hsc.get()) medal->headShotEvent();
    if (mode() != kSniper)
      if (eng::AudioSource* own = clickAudioSource.get()) own->playOneShot(sfxData.headShot);
  }

  // The count before this kill decides the way. With 10 soldiers, 0 to 8 stay in the short branch
  // below and 9, the tenth kill, starts the win. Kills reported after that also reach the end of
  // the method, but beginLevelEnd turns their second win away.
  const int c = aiDeathCount;
  aiDeathCount = c + 1;
  const std::string counter = std::to_string(aiDeathCount) + "/" + std::to_string(totalSoldiers);
  AudioManager* audio = audioManager();
  if (c < totalSoldiers - 1) {
    EnemySpawner* spawner = enemySpawner.get();
    if (spawner) ++spawner->currentWaveKilledEnemies;
    if (eng::Text* t = textData.aIDeathCountText.get()) t->text = counter;
    // The next group comes once the running one has lost as many as it had.
    if (spawner) {
      // With group sizes 3 and 5, the third kill of group 0 moves the index to 1 and starts a
      // group of 5. The test is for equality, so a fourth kill does not start it again, and the
      // last group has no successor.
      const auto& sizes = spawner->enemyRandomWavesSizes;
      const int wave = spawner->currentEnemyWave;
      if (wave >= 0 && wave < static_cast<int>(sizes.size()) &&
          spawner->currentWaveKilledEnemies == sizes[static_cast<size_t>(wave)] &&
          wave < static_cast<int>(sizes.size()) - 1) {
        // Advanced before the routine starts, so the new group already finds its own index in the
        // spawner.
        spawner->currentEnemyWave = wave + 1;
        startRoutine(SpawnSoldierWaveGroup(sizes[static_cast<size_t>(wave + 1)]), "SpawnSoldierWaveGroup");
      }
    }
    if (audio) audio->playKillRandomVoice();
    return;
  }

  if (eng::Text* t = textData.aIDeathCountText.get()) t->text = counter;
  // The panel is made transparent and unresponsive but stays active; preCompleteCoroutine
  // deactivates it later.
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    hud->setAlpha(0.0f);
    hud->interactable = false;
  }
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  eng::Log::info("pre precompleteCoroutine()");
  enableHud(false);
  startRoutine(preCompleteCoroutine(), "preCompleteCoroutine");
  if (audio) {
    audio->stopPlayigRandomVoices();
    audio->playVictoryVoice();
  }
}

void AccessibleObjectsHandler::postKillMode2(bool isHeadShot, bool wasEnemy, int killedPlayerIndex) {
  TDMManager* tdm = TDMManager::Instance.get();
  // Kills reported after the match is decided change neither scores nor counters.
  if (tdm && tdm->matchEnded) return;
  playKillSting(*this);
  if (isHeadShot) {
    restart(headShotObject);
    ++headShotCount;
    if (eng::AudioSource* own = clickAudioSource.get()) own->playOneShot(sfxData.headShot);
  }

  if (tdm) {
    // Gives null for an index outside the list as well as for an entry that is gone, so a victim
    // whose last bullet has no valid sender credits nobody.
    const auto entry = [](const std::vector<eng::Handle<TDMPlayerInfo>>& list, int i) -> TDMPlayerInfo* {
      return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
    };
    if (wasEnemy) {
      // If the manager does not answer to the name, the death is added here instead, so it is
      // counted in either case.
      if (!tdm->call("increaseEnemyDeaths")) ++tdm->enemyDeathCount;
      tdm->call("respawnEnemyTeamMember", killedPlayerIndex);
      const TDMPlayerInfo* victim = entry(tdm->enemyTeamInfoList, killedPlayerIndex);
      // The victim remembers who fired the last bullet at it, and that number is an index into the
      // opposing team's list.
      TDMPlayerInfo* killer = victim ? entry(tdm->playerTeamInfoList, victim->lastBulletFromIndex) : nullptr;
      if (killer) {
        ++killer->kills;
        // Only the player's own kills show the kill display and badges.
        if (victim->lastBulletFromIndex == static_cast<int>(tdm->playerTeamInfoList.size()) - 1) {
          // The player is the last entry of the team list, so index 4 in a team of 5.
          tdm->call("playkillsDisplayMethod", killer->kills);
          // A badge comes for draws 2, 3 and 4 out of 0 to 4, so for about three in five of these
          // kills, and only on device levels above 3.
          if (deviceinfo::deviceLevel > 3 && eng::Random::range(0, 5) >= 2)
            if (BadgesActivater* badges = tdm->badgeActivater.get()) badges->activateRandomBadgeMethod();
        }
        // One kill reads "1 KILL", two read "2 KILLS".
        const std::string live = std::to_string(killer->kills) + (killer->kills > 1 ? " KILLS" : " KILL");
        const int slot = victim->lastBulletFromIndex;
        // The slot cannot be negative here, because entry has found a killer at it. The list of
        // score texts may still be shorter than the team.
        if (slot < static_cast<int>(tdm->playerTeamLiveScores.size()))
          if (eng::Text* t = tdm->playerTeamLiveScores[static_cast<size_t>(slot)].get()) t->text = live;
      }
      // Tested for equality, so the panel is asked for at the moment the target is reached. The
      // flag is true when the enemy team's deaths got there and false, further down, for the
      // player's own team.
      if (tdm->enemyDeathCount == tdm->TargetKills) tdm->call("ActivateFailedCompletePanel", true);
    } else {
      if (!tdm->call("increaseTeamMateDeaths")) ++tdm->playerDeathCount;
      tdm->call("respawnPlayerTeamMember", killedPlayerIndex);
      const TDMPlayerInfo* victim = entry(tdm->playerTeamInfoList, killedPlayerIndex);
      TDMPlayerInfo* killer = victim ? entry(tdm->enemyTeamInfoList, victim->lastBulletFromIndex) : nullptr;
      if (killer) ++killer->kills;
      if (tdm->playerDeathCount == tdm->TargetKills) tdm->call("ActivateFailedCompletePanel", false);
      if (victim && killer) eng::Log::info(victim->myName + " is killed by " + killer->myName);
    }
  }

  // A match never counts toward aiDeathCount: it ends through its own target.
  const std::string counter = std::to_string(aiDeathCount) + "/" + std::to_string(totalSoldiers);
  AudioManager* audio = audioManager();
  // aiDeathCount does not move during a match, so as a rule every kill ends here. The win below is
  // reached when totalSoldiers is down to one, as forceComplete sets it.
  if (aiDeathCount < totalSoldiers - 1) {
    if (EnemySpawner* spawner = enemySpawner.get()) ++spawner->currentWaveKilledEnemies;
    if (eng::Text* t = textData.aIDeathCountText.get()) t->text = counter;
    if (audio) audio->playKillRandomVoice();
    return;
  }
  if (eng::Text* t = textData.aIDeathCountText.get()) t->text = counter;
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    hud->setAlpha(0.0f);
    hud->interactable = false;
  }
  enableHud(false);
  startRoutine(preCompleteCoroutine(), "preCompleteCoroutine");
  if (audio) audio->playVictoryVoice();
}

// --- the win ------------------------------------------------------------------------

eng::Routine AccessibleObjectsHandler::preCompleteCoroutine() {
  if (!beginLevelEnd("level complete")) co_return;
  AdsAdopter::LogLevelCompleted(level(), modeName());
  enableHud(false);
  // The counter, the unlock, the player level and the gift gun are one step:
  // all of it is stored, or none.
  eng::Prefs::batch([this] {
    // Read before the save below raises it; the gift progress has to compare with the old value.
    const int m = eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(mode()), 0);
    if (mode() != kSniper) {
      const int counter = PlayerPrefManager::clearedLevelsforGiftProg();
      // The counter stops at 10: a 9 is still raised, a 10 is not. Replaying a level below the
      // stored mark adds nothing.
      if (counter <= 9 && level() >= m) PlayerPrefManager::saveClearedLevelsForGiftProg(counter + 1);
      // Read back after the save, so the progress display works with the new count.
      giftGunsProgress::setClearedLevelsCounter(PlayerPrefManager::clearedLevelsforGiftProg());
      // Asked before unlockNewGun. If the last missing gun were granted first, none would be
      // missing any more and its progress panel would not be shown.
      shouldShowRewardProgressLastGunCheckMethod();
      unlockNewGun();
    }
    // Comes last, because the steps above compare the level with the old mark. With a mark of 7
    // and level 7 they see 7 >= 7; after this call the mark is 8 and the same test would fail.
    saveMaxClearedLevelAfterLevelComplete();
  });

  // Progress is written before this first wait, so it does not depend on the player staying for
  // the panels. The pre-complete panel appears 2.5 seconds in and leaves after 7.5.
  co_await eng::waitRealSeconds(1.0f);
  disableControl();

  co_await eng::waitRealSeconds(1.5f);
  AudioManager* audio = audioManager();
  if (musicOn()) stopOcean();
  if (audio) {
    audio->stopPlayigRandomVoices();
    audio->shouldPlayEnemyBulletImpactAudio = false;
    audio->playVocalEventSound(audio->youWinClip);
    audio->setGamePlayUIMusic();
  }
  show(uIPanels.preCompletePanel, true);

  co_await eng::waitRealSeconds(5.0f);
  // The filler goes up before the panel comes down, so the level does not show through in between.
  if (mode() == kSniper)
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) show(sniper->fillerPanel, true);
  show(uIPanels.preCompletePanel, false);
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) hud->gameObject().setActive(false);
  // The progress panel adds another 2.5 seconds, and only when a gift gun was still missing at the
  // start of the sequence.
  if (shouldShowRewardProgress && mode() != kSniper) {
    show(uIPanels.gunRewardProgressPanel, true);
    co_await eng::waitRealSeconds(2.5f);
    show(uIPanels.gunRewardProgressPanel, false);
  }
  ActivateGameplayRewardPanel();
}

void AccessibleObjectsHandler::ActivateGameplayRewardPanel() {
  if (eng::CanvasGroup* cross = crossHairCG.get()) cross->setAlpha(0.0f);
  show(uIPanels.gunRewardProgressPanel, false);
  // With a reward to show, the sequence halts here. LevelCompleted is then not called from this
  // method, and its first step is to close the reward panel.
  if (shouldActivateGameplayRewardPanel)
    show(uIPanels.gunRewardPanel, true);
  else
    LevelCompleted();
}

void AccessibleObjectsHandler::LevelCompleted() {
  show(uIPanels.gunRewardPanel, false);
  eng::Log::info("level complete");
  canUseEscapePause = false;
  // Time must run again, because the last wait of DelayedComplete is in game time.
  eng::Time::setTimeScale(1.0f);
  enableHud(false);
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  disableControl();
  startRoutine(DelayedComplete(), "DelayedComplete");
}

eng::Routine AccessibleObjectsHandler::DelayedComplete() {
  co_await eng::nextFrame();
  if (musicOn()) {
    stopOcean();
    if (AudioManager* audio = audioManager()) audio->setGamePlayUIMusic();
  }
  eng::Log::info("DelayedComplete");
  if (level() == 1) eng::Prefs::setString(PrefKeys::TutorialStatus, "Cleared");
  // Runs beside this routine, so the coins are filled in while the complete panel is opening.
  startRoutine(StatsHandler(), "StatsHandler");
  if (mode() == kSniper) {
    if (SniperModeManager* sniper = SniperModeManager::instance.get()) sniper->call("complete");
  } else {
    result_panels::slideIn(uIPanels.levelCompletePanel);
    if (level() == kTdmOnBoardingLevel) {
      eng::Log::info("=====++++++GoToTDM_ModeOnBoarding  Set to 0");
      // An unset value reads as 1, so clearing the level writes 0; a value other than 1 is left
      // alone.
      if (eng::Prefs::getInt(PrefKeys::GoToTDM_ModeOnBoarding, 1) == 1) eng::Prefs::setInt(PrefKeys::GoToTDM_ModeOnBoarding, 0);
    }
  }
  // The kill-camera system is hidden a second after the results open, so it does not vanish at the
  // same moment.
  co_await eng::waitSeconds(1.0f);
  show(playerData.actionCamSystem, false);
}

eng::Routine AccessibleObjectsHandler::StatsHandler() {
  co_await eng::waitRealSeconds(0.02f);
  // With 2 headshots, 50 coins picked up and a level reward of 500, the texts show 200, 550 and
  // 750, and 750 is handed to setPlayerCash. Without headshots the first text keeps what it had.
  const int headShots = headShotCount * kHeadShotCoins;
  if (headShotCount > 0) setText(textData.statsText, 1, headShots);
  setText(textData.statsText, 2, cashPicked + currentLevelReward);
  setText(textData.statsText, 3, cashPicked + currentLevelReward + headShots);
  const int coins = currentLevelReward + headShots + cashPicked;
  eng::Prefs::batch([coins] { PlayerPrefManager::setPlayerCash(coins); });
  // Set after the coins are stored, so whoever sees Won finds the payment made.
  levelResult = LevelResult::Won;
}

void AccessibleObjectsHandler::saveMaxClearedLevelAfterLevelComplete() {
  const std::string key = PrefKeys::maxLevelClearedKey(mode());
  const int m = eng::Prefs::getInt(key, 0);
  eng::Log::info(fmt::format("saveMaxClearedLevelAfterLevelComplete...--------cleared level before inc:{} levelSelected: {}",
                             m, level()));
  // Levels below the stored mark change nothing. The mark grows by one each time, whatever the
  // level's number: with 4 stored, clearing level 4 stores 5, and as 5 divides by 5 the player
  // level rises too.
  if (level() < m) return;
  eng::Prefs::setInt(key, m + 1);
  if ((m + 1) % kUnlocksPerPlayerLevel == 0) PlayerPrefManager::savePlayerLevel(PlayerPrefManager::playerLevel() + 1);
}

void AccessibleObjectsHandler::disableControl() {
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) {
    hud->setAlpha(0.0f);
    hud->interactable = false;
  }
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  FPSPlayer* player = playerData.fpsPlayerScript.get();
  WeaponBehavior* weapon = player ? player->WeaponBehaviorComponent.get() : nullptr;
  // Without a player or a weapon the method ends here, with just the HUD and the controls off.
  if (!weapon) return;
  // Freezing position and rotation keeps the body where it stands once the walker is switched off
  // below.
  if (eng::Rigidbody* body = player->getComponent<eng::Rigidbody>()) body->setConstraints(eng::RigidbodyConstraints::FreezeAll);
  show(player->painFadeObj, false);
  show(weapon->muzzleFlash, false);
  weapon->setEnabled(false);
  if (FPSRigidBodyWalker* walker = player->FPSWalkerComponent.get()) walker->setEnabled(false);
  if (Footsteps* steps = playerData.footstepsComponent.get()) {
    steps->setEnabled(false);
    if (eng::Animator* anim = steps->getComponent<eng::Animator>()) anim->setEnabled(false);
  }
  // Entries 2 and 4 are hidden; a list too short to hold them is accepted.
  for (size_t part : {size_t{2}, size_t{4}})
    if (part < playerData.vektAllComponents.size()) show(playerData.vektAllComponents[part], false);
}

eng::Routine AccessibleObjectsHandler::preCompleteCoroutine2SkipPreComplete() {
  // The short way to the end uses the same gate, so it cannot run beside a win or loss already
  // under way.
  if (!beginLevelEnd("level complete")) co_return;
  if (eng::CanvasGroup* cross = crossHairCG.get()) cross->setAlpha(0.0f);
  if (musicOn()) stopOcean();
  disableControl();
  LevelCompleted();
  co_await eng::waitRealSeconds(0.1f);
  show(uIPanels.preCompletePanel, false);
}

// --- the loss -----------------------------------------------------------------------

void AccessibleObjectsHandler::preFailedMethod() { startRoutine(preFailedCoroutine(), "preFailedCoroutine"); }

// The pre-failed panel comes after 2 seconds and LevelFailed after 7. Passing the gate first means
// a death reported after the win has begun leaves the win undisturbed.
eng::Routine AccessibleObjectsHandler::preFailedCoroutine() {
  if (!beginLevelEnd("level failed")) co_return;
  show(uIPanels.saveLifePanel, false);
  if (FPSPlayer* player = playerData.fpsPlayerScript.get())
    if (InputControl* input = player->InputComponent.get()) input->setEnabled(false);
  enableHud(false);
  AdsAdopter::LogLevelFailed(level(), modeName());
  if (musicOn()) stopOcean();
  // The sniper level's own loops: the distant gunfire, the voices, the
  // carrier and the alarm (they are the sniper manager's, not the audio
  // manager's).
  if (mode() == kSniper)
    if (SniperModeManager* sniper = SniperModeManager::instance.get()) {
      sniper->stopEnemyGunSound();
      sniper->stopEnemyGun2Sound();
      sniper->stopPlayigRandomVoices();
      if (eng::AudioSource* carrier = sniper->playerHeliAudioSource.get()) carrier->stop();
      sniper->stopSirenAndBuzzer();
    }
  AudioManager* audio = audioManager();
  if (audio) {
    audio->stopPlayigRandomVoices();
    audio->shouldPlayEnemyBulletImpactAudio = false;
  }

  co_await eng::waitRealSeconds(2.0f);
  if (mode() == kClassic || mode() == kSniper) show(preFailedFadeCanvas, true);
  if (FPSPlayer* player = playerData.fpsPlayerScript.get()) show(player->painFadeObj, false);
  // Fetched again, since the manager may have gone during the wait.
  audio = audioManager();
  if (audio)
    if (eng::AudioSource* music = audio->gamePlayMusicAudioSource.get()) music->stop();
  // Soldiers are switched off, not destroyed, so nothing moves or shoots behind the panel.
  for (Marlowen::BaseScript* soldier : world().findObjectsOfType<Marlowen::BaseScript>())
    soldier->gameObject().setActive(false);
  show(uIPanels.preFailedPanel, true);
  if (audio) audio->playVocalEventSound(audio->youLoseClip);

  co_await eng::waitRealSeconds(5.0f);
  LevelFailed();
  if (mode() == kSniper) {
    // As in the win, the filler is up before the panel goes.
    if (const SniperModeManager* sniper = SniperModeManager::instance.get()) show(sniper->fillerPanel, true);
    show(uIPanels.preFailedPanel, false);
  } else {
    // The panel stays a moment longer so that it covers the start of the failed panel's slide.
    co_await eng::waitRealSeconds(0.1f);
    show(uIPanels.preFailedPanel, false);
  }
}

void AccessibleObjectsHandler::LevelFailed() {
  freeMemoryForAdvert(world());
  AdsAdopter::showInterstitial2();
  enableHud(false);
  startRoutine(StatsHandlerForLevelFailed(), "StatsHandlerForLevelFailed");
  if (eng::GameObject* controls = hudSwitchObject()) controls->setActive(false);
  // The mode's last level has nothing to skip to.
  if (level() == LevelsOrganizer::getTotalNumberOfLevels())
    if (eng::Button* skip = skipLevelButton.get()) {
      skip->interactable = false;
      if (eng::Animator* anim = skip->getComponent<eng::Animator>()) anim->setEnabled(false);
    }
  // Keeps Paused from opening its panel over the result.
  canUseEscapePause = false;
  if (eng::CanvasGroup* hud = uIPanels.gameplayUIPanel.get()) hud->gameObject().setActive(false);
  if (musicOn()) {
    if (eng::AudioSource* music = sfxData.musicAudioSource.get()) music->setClip(sfxData.musicClip);
    stopOcean();
    // The failed panel's own ears, added once however often the panel opens.
    if (eng::GameObject* panel = result_panels::object(uIPanels.levelFailedPanel))
      if (!panel->getComponent<eng::AudioListener>()) panel->addComponent<eng::AudioListener>();
    // Pause and volume act on all listening, so both are reset for the failed panel to be heard.
    eng::AudioListener::setPaused(false);
    eng::AudioListener::setVolume(1.0f);
  }
  if (FPSPlayer* player = playerData.fpsPlayerScript.get())
    if (InputControl* input = player->InputComponent.get()) input->setEnabled(false);
  if (mode() == kSniper) {
    if (SniperModeManager* sniper = SniperModeManager::instance.get()) sniper->call("Failed");
  } else {
    result_panels::slideIn(uIPanels.levelFailedPanel);
  }
}

eng::Routine AccessibleObjectsHandler::StatsHandlerForLevelFailed() {
  // A loss pays no level reward, so it is cleared before the texts are built. With 4 headshots and
  // 30 coins picked up they show 400, 30 and 430, and 430 is paid.
  currentLevelReward = 0;
  co_await eng::waitRealSeconds(0.02f);
  const int headShots = headShotCount * kHeadShotCoins;
  if (headShotCount > 0) setText(textData.statsTextLevelFailed, 1, headShots);
  setText(textData.statsTextLevelFailed, 2, cashPicked + currentLevelReward);
  setText(textData.statsTextLevelFailed, 3, cashPicked + currentLevelReward + headShots);
  const int coins = headShots + cashPicked;
  eng::Prefs::batch([coins] { PlayerPrefManager::setPlayerCash(coins); });
  // As with a win, the result is announced after the coins are stored.
  levelResult = LevelResult::Lost;
}

// --- developer test operations -------------------------------------------------------

void AccessibleObjectsHandler::forceComplete() {
  // With a total of one, the next reported death counts as the last, whatever the count so far.
  totalSoldiers = 1;
  selectedGunType = "Pistol_Gun";
  for (Marlowen::HealthScript* soldier : world().findObjectsOfType<Marlowen::HealthScript>()) soldier->Damage(1000.0f, false);
  // If one of the deaths above has already started the win, beginLevelEnd turns this second start
  // away.
  startRoutine(preCompleteCoroutine(), "preCompleteCoroutine");
}

void AccessibleObjectsHandler::forceFail() {
  // Goes through the player's own damage method instead of starting preFailedCoroutine directly.
  if (FPSPlayer* player = playerData.fpsPlayerScript.get()) player->ApplyDamage(10000.0f, nullptr, false);
}

// --- gift guns ----------------------------------------------------------------------

void AccessibleObjectsHandler::shouldShowRewardProgressLastGunCheckMethod() {
  const bool giftMissing =
      !owned(PrefKeys::MP6) || !owned(PrefKeys::M64) || !owned(PrefKeys::AK47) || !owned(PrefKeys::Kriss_Vector);
  // Both parts are needed: at least one of the four gift guns is missing, and the level is not
  // below the stored mark. The mark must still be the one from before this win.
  shouldShowRewardProgress = giftMissing && level() >= eng::Prefs::getInt(PrefKeys::maxLevelClearedKey(mode()), 0);
}

void AccessibleObjectsHandler::unlockNewGun() {
  if (mode() == kSniper) return;
  const int counter = PlayerPrefManager::clearedLevelsforGiftProg();
  // Null means that no gift belongs to this count, and nothing changes.
  const giftGunsProgress::Gift* gift = giftGunsProgress::giftGrantedAt(counter);
  if (!gift) return;
  if (owned(gift->gun)) {
    // The last stage has no reward panel to hold back.
    if (counter != giftGunsProgress::kLastCounter) shouldActivateGameplayRewardPanel = false;
    return;
  }
  eng::Prefs::setString(gift->gun, "Purchased");
  // The gift also becomes the selected gun. Both values are written inside the batch opened by
  // preCompleteCoroutine.
  eng::Prefs::setInt(PrefKeys::LastSelectedGun, gift->gunIndex);
  // Stage 0 alone asks for the reward panel; the other stages leave the flag as it is.
  if (gift->stage == 0) shouldActivateGameplayRewardPanel = true;
}

void AccessibleObjectsHandler::GameplayRewardHandler() {
  eng::Log::info("GamePlayRewardHandler() invoked");
  // Uses the count that preCompleteCoroutine handed to giftGunsProgress, so it finds the gift of
  // the level just won.
  const giftGunsProgress::Gift* gift = giftGunsProgress::giftGrantedAt(giftGunsProgress::clearedLevelsCounter);
  if (!gift) return;
  // The gun and its selection are stored together, so a gun cannot be selected without being
  // owned.
  eng::Prefs::batch([gift] {
    eng::Prefs::setString(gift->gun, "Purchased");
    eng::Prefs::setInt(PrefKeys::LastSelectedGun, gift->gunIndex);
  });
  if (eng::GameObject* panel = result_panels::object(uIPanels.levelCompletePanel)) panel->setActive(false);
  show(allCanvasParent, true);
  startRoutine(nextCoroutine(), "nextCoroutine");
}
