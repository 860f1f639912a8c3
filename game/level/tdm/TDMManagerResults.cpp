// The second half of the match manager: the scores, the player's kill
// count, the end of the match with its result screens, the ranking by
// damage and the best player, and the ways out of a finished match.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/AudioManager.h"
#include "game/core/DontDest.h"
#include "game/core/GenericSingletonClass.h"
#include "game/core/PlayerPrefManager.h"
#include "game/level/entry/GamePlayDataLoader.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/PainFade.h"
#include "game/services/AdsProtocol.h"
#include "game/services/DailyRewardsManager.h"

namespace {

/// The result screens come 3 s after the end; the victory's best-player
/// pose 3.5 s later, the defeat's panel 2 s later and its return 15 s after.
constexpr float kResultsAfter = 3.0f;
constexpr float kVictoryPoseAfter = 3.5f;
constexpr float kDefeatPanelAfter = 2.0f;
constexpr float kAutomaticReturnAfter = 15.0f;
/// The rig parts switched back on for the result screens.
constexpr size_t kResultRigParts[] = {2, 4};

// An empty handle is skipped, so a scene object that is unassigned or already destroyed costs only
// its own effect and the end sequence carries on.
void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Positions past the end of the list and empty entries are ignored, so a result table may hold
// fewer rows than there are participants.
void setText(const std::vector<eng::Handle<eng::Text>>& list, size_t i, const std::string& s) {
  if (i < list.size())
    if (eng::Text* t = list[i].get()) t->text = s;
}

// Looked up afresh at each use and possibly null; every caller has to test the result.
AccessibleObjectsHandler* hub() { return AccessibleObjectsHandler::Instance.get(); }
AudioManager* audioManager() { return GenericSingletonClass<AudioManager>::instance.get(); }

// The cast to unsigned char is required because std::toupper is undefined for negative values,
// which a plain char can hold for non-ASCII bytes. The text is handled byte by byte, so only
// single-byte letters can change.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Switched on before the result screens and off once they are through; a rig with fewer parts than
// an index asks for is left alone.
void resultRigParts(bool on) {
  if (const AccessibleObjectsHandler* h = hub())
    for (size_t part : kResultRigParts)
      if (part < h->playerData.vektAllComponents.size()) show(h->playerData.vektAllComponents[part], on);
}

void hideMainCamera() {
  if (const AccessibleObjectsHandler* h = hub())
    if (eng::Camera* cam = h->playerData.mainCamera.get()) cam->gameObject().setActive(false);
}

// An empty name clears the sky; any other name builds a new material on each call.
void setSky(const std::string& material) {
  eng::RenderSettings::current().skybox = material.empty() ? nullptr : std::make_shared<eng::Material>(material);
}

}  // namespace

// --- scores -------------------------------------------------------------------------------

float TDMManager::scoreFill(int score, int target) {
  // The cast comes before the division, since whole numbers would give 0 until the target is
  // reached: 3 of 4 gives 0.75. Both callers stop counting at the target, which keeps the fill
  // between 0 and 1.
  return target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 0.0f;
}

// A dead opponent is a point for the player's side, so enemyDeathCount feeds the player's score
// text and bar. With a target of 2 the bar goes to 0.5, then 1, and a third call is ignored.
// Reaching the target does not end the match here; that takes a separate call to
// ActivateFailedCompletePanel.
void TDMManager::increaseEnemyDeaths() {
  if (enemyDeathCount >= TargetKills) return;
  ++enemyDeathCount;
  if (eng::Text* t = playerKillsScore.get()) t->text = std::to_string(enemyDeathCount);
  if (eng::Image* fill = playerKillsFillImage.get()) fill->setFillAmount(scoreFill(enemyDeathCount, TargetKills));
}

// The mirror of increaseEnemyDeaths: playerDeathCount is the opponents' score and therefore goes
// to the enemyKills widgets.
void TDMManager::increaseTeamMateDeaths() {
  if (playerDeathCount >= TargetKills) return;
  ++playerDeathCount;
  if (eng::Text* t = enemyKillsScore.get()) t->text = std::to_string(playerDeathCount);
  if (eng::Image* fill = enemyKillsFillImage.get()) fill->setFillAmount(scoreFill(playerDeathCount, TargetKills));
}

void TDMManager::playkillsDisplayMethod(int killCount) {
  // The plural starts at two: 1 gives "1 KILL", 2 gives "2 KILLS".
  if (eng::Text* t = playerKillsText.get()) t->text = std::to_string(killCount) + (killCount > 1 ? " KILLS" : " KILL");
  // The display restarts, it is never doubled: the newest count shows its
  // full 2 s.
  if (playerKillTextDisplayCorObject) stopRoutine(playerKillTextDisplayCorObject);
  // The handle is kept so that the next kill can stop this display before starting its own.
  playerKillTextDisplayCorObject = startRoutine(playerKillTextDisplay(), "playerKillTextDisplay");
}

// When a newer kill stops this routine during the wait, the hiding step never runs, so the text
// stays visible and the new routine takes over hiding it. The text is looked up again after the
// wait because it may have gone by then.
eng::Routine TDMManager::playerKillTextDisplay() {
  if (eng::Text* t = playerKillsText.get()) t->gameObject().setActive(true);
  co_await eng::waitSeconds(2.0f);
  if (eng::Text* t = playerKillsText.get()) t->gameObject().setActive(false);
}

// --- the end of the match -----------------------------------------------------------------

void TDMManager::ActivateFailedCompletePanel(bool trueFalse) {
  // A match ends once: a second end (a kill in the same frame, the timer)
  // would run the result screens again and count the match twice.
  if (matchEnded) {
    eng::Log::info("tdm: the match has already ended");
    return;
  }
  startRoutine(failedCompleteCoroutine(trueFalse), "failedCompleteCoroutine");
}

void TDMManager::timeOutCheck() {
  if (matchEnded) return;
  // A draw counts for the player: 5 to 5 is a victory, 4 to 5 a defeat, and 0 to 0 a victory too.
  ActivateFailedCompletePanel(enemyDeathCount >= playerDeathCount);
}

void TDMManager::getArrangedListByBuiltInSort(Records& list) {
  // A missing record counts as zero damage, so it sorts behind anyone who dealt some. The
  // comparison must stay strictly greater, as std::stable_sort requires: damages 120, 300, 120
  // become 300 followed by the two 120s in their former order.
  const auto damageOf = [](const eng::Handle<TDMPlayerInfo>& r) { return r ? r->damage : 0.0f; };
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& b) { return damageOf(a) > damageOf(b); });
}

std::string TDMManager::damageText(float damage) { return fmt::format("{}", damage); }

eng::Routine TDMManager::failedCompleteCoroutine(bool trueFalse) {
  // Set ahead of the first wait, so a further kill or the timer arriving while the screens are
  // pending is turned away by the checks on this flag.
  matchEnded = true;
  if (AudioManager* audio = audioManager()) audio->shouldPlayEnemyBulletImpactAudio = false;
  AccessibleObjectsHandler* h = hub();
  FPSPlayer* player = h ? h->playerData.fpsPlayerScript.get() : nullptr;
  if (h) show(h->respawnHintTimer, false);
  if (player)
    if (eng::Transform* arrow = player->indicator_2D.get(); arrow && arrow->childCount() > 0)
      arrow->child(0)->gameObject().setActive(false);
  show(tdmScoreCanvas, false);
  if (h) h->enableHud(false);
  const PainFade* pain = player ? player->painFadeComponent.get() : nullptr;
  if (eng::Image* image = pain ? pain->painImageComponent.get() : nullptr)
    image->gameObject().setActive(false);
  else
    eng::Log::info("exception caught safely: the player's pain image is missing");
  if (h)
    if (eng::GameObject* group = h->hudSwitchObject()) group->setActive(false);
  if (eng::HudNavigation* nav = world().findObjectOfType<eng::HudNavigation>(true)) {
    nav->indicatorsEnabled = false;
    nav->radarEnabled = false;
  }
  co_await eng::waitSeconds(kResultsAfter);

  show(victoryImage, trueFalse);
  // The hub and the player are fetched again because the pointers taken before the wait may no
  // longer be valid.
  h = hub();
  player = h ? h->playerData.fpsPlayerScript.get() : nullptr;
  if (player)
    if (eng::Transform* arrow = player->indicator_2D.get()) arrow->gameObject().setActive(false);
  show(defeatImage, !trueFalse);

  // The ranking sorts copies: the team lists keep their slot order, so a
  // later lookup by slot (the player is slot 3) still finds its record.
  playerRankingList = playerTeamInfoList;
  enemyRankingList = enemyTeamInfoList;
  getArrangedListByBuiltInSort(playerRankingList);
  getArrangedListByBuiltInSort(enemyRankingList);
  // Here i is the rank, not the slot: row 0 shows the highest damage. A missing record leaves its
  // row as it was.
  for (size_t i = 0; i < playerRankingList.size(); ++i) {
    const TDMPlayerInfo* r = playerRankingList[i].get();
    if (!r) continue;
    setText(myNames, i, r->myName);
    setText(CharScrMyNames, i, r->myName);
    setText(kills, i, std::to_string(r->kills));
    setText(CharScrKills, i, std::to_string(r->kills));
    setText(damages, i, damageText(r->damage));
    setText(CharScrDamages, i, damageText(r->damage));
    if (i < playerAvatarsForStatScreen.size())
      if (eng::Image* image = playerAvatarsForStatScreen[i].get()) image->sprite = r->avatar;
    // The best player is rank 0 of the player's own side, even after a defeat; the opponents'
    // ranking is not consulted.
    if (i != 0) continue;
    if (eng::Text* t = mvpName.get()) t->text = upper(r->myName);
    if (eng::Text* t = mvpkills.get()) t->text = std::to_string(r->kills);
    if (eng::Text* t = mvpDamages.get()) t->text = damageText(r->damage);
    if (eng::Image* image = mvpAvatarForMvpScreen.get()) image->sprite = r->avatar;
    // The level texts of the match-making screen are in slot order, so they are read by the
    // record's own index instead of its rank. A best player from slot 2 takes his level from entry
    // 2, although he stands in row 0.
    if (r->index >= 0 && r->index < static_cast<int>(playersLevelNumbers.size()))
      if (const eng::Text* level = playersLevelNumbers[static_cast<size_t>(r->index)].get())
        if (eng::Text* t = mvpLvlText.get()) t->text = level->text;
  }
  for (size_t i = 0; i < enemyRankingList.size(); ++i) {
    const TDMPlayerInfo* r = enemyRankingList[i].get();
    if (!r) continue;
    setText(enemyNames, i, r->myName);
    setText(enemyKills, i, std::to_string(r->kills));
    setText(enemyDamages, i, damageText(r->damage));
    if (i < enemyAvatarsForStatScreen.size())
      if (eng::Image* image = enemyAvatarsForStatScreen[i].get()) image->sprite = r->avatar;
  }
  // The totals cross over: each side's kills are the other side's deaths.
  if (eng::Text* t = playerTeamTotalKillText.get()) t->text = std::to_string(enemyDeathCount);
  if (eng::Text* t = enemyTeamTotalKillText.get()) t->text = std::to_string(playerDeathCount);

  if (AudioManager* audio = audioManager()) {
    audio->stopOceanFx();
    audio->stopPlayigRandomVoices();
    audio->setGamePlayUIMusic();
  }
  if (h) h->disableControl();
  // These parts stay on through the waits of either branch, 4 s for a victory and 2 s for a
  // defeat, until the matching call below.
  resultRigParts(true);
  // The logged number is one higher than the stored level: 0 is logged as 1.
  const int logged = PlayerPrefManager::currentLevelTDM() + 1;
  if (trueFalse) {
    if (h) h->enableHud(false);
    AdsAdopter::LogLevelCompleted(logged, "tdm_mode");
    show(victoryEffect, true);
    co_await eng::waitSeconds(kVictoryPoseAfter);
    // The camera goes off before the pose comes on; the victory effect stays for another half
    // second over the pose.
    hideMainCamera();
    MvpPoseAnimation();
    co_await eng::waitSeconds(0.5f);
    show(victoryEffect, false);
  } else {
    AdsAdopter::LogLevelFailed(logged, "tdm_mode");
    show(preDefeatFadeCanvas, true);
    co_await eng::waitSeconds(kDefeatPanelAfter);
    setSky(defaultSkyBoxMaterial);
    hideMainCamera();
    show(tdmCompleteFailedPanel, true);
    // Started as a routine of its own and not awaited, so the clean-up and the match count below
    // happen now and not 15 s later.
    startRoutine(gotoMainMenuAutomaticallyCoroutine(), "gotoMainMenuAutomaticallyCoroutine");
  }
  resultRigParts(false);
  DeActivateAllPlayers();
  // Counted only after the result waits, about 7 s after a victory and 5 s after a defeat; if this
  // routine is stopped earlier, the match is not counted and matchResult stays None.
  PlayerPrefManager::addInTotalMatches();
  matchResult = trueFalse ? MatchResult::Victory : MatchResult::Defeat;
  eng::Log::info(fmt::format("tdm match ended: {} {} : {}", trueFalse ? "victory" : "defeat", enemyDeathCount,
                             playerDeathCount));
}

void TDMManager::MvpPoseAnimation() {
  setSky(mvpSkyboxMat);
  show(MvpPoseAnimationObject, true);
}

void TDMManager::DeActivateAllPlayers() {
  // All participants are gathered before the first is switched off, so the search is finished
  // before any object's state changes.
  std::vector<eng::GameObject*> participants;
  for (TdmInfoContainer* link : world().findObjectsOfType<TdmInfoContainer>()) participants.push_back(&link->gameObject());
  for (eng::GameObject* o : participants) {
    // The body is switched off separately from the participant's own object, which covers a body
    // that is not one of its children.
    if (const Marlowen::AnimationScript* anim = o->getComponent<Marlowen::AnimationScript>())
      if (eng::Transform* body = anim->myAIBodyTransform.get()) body->gameObject().setActive(false);
    o->setActive(false);
  }
}

// --- leaving the match ---------------------------------------------------------------------

void TDMManager::mainMenuTDM() {
  AudioManager* audio = audioManager();
  if (audio) {
    audio->stopOceanFx();
    audio->stopCounterSound();
  }
  if (const AccessibleObjectsHandler* h = hub()) {
    if (eng::AudioSource* click = h->clickAudioSource.get()) click->playOneShot(h->clickSFX);
    if (audio) audio->stopOceanFx();
    if (eng::AudioSource* music = h->sfxData.musicAudioSource.get()) music->volume = 0.0f;
  } else if (audio) {
    audio->stopOceanFx();
  }
  DailyRewardsManager::shouldShowDailyReward = true;
  eng::Log::info("main menu tdm button clicked");
  // Static, so the chosen screen outlasts the scene change; it has to be set before the load.
  UIHandlerV2::_currentScreen = "LEVEL_SELECTION_TDM";
  // The persistent holder would otherwise outlive the scene change and carry its match template
  // along.
  if (DontDest* holder = DontDest::_Instance.get()) world().destroy(&holder->gameObject());
  world().loadScene("NewGameplay_ORG");
}

namespace {
void showLoadingOverlay() {
  if (const LevelsOrganizer* organizer = LevelsOrganizer::instance.get())
    if (eng::GameObject* panel = organizer->LoadingPanel.get()) panel->setActive(true);
}
}  // namespace

// Raises the loading panel and a banner only; no scene is loaded from here.
void TDMManager::continueMethod() {
  showLoadingOverlay();
  AdsAdopter::showRectBanner();
}

void TDMManager::gotoMainMenuAutomatically() {
  startRoutine(gotoMainMenuAutomaticallyCoroutine(), "gotoMainMenuAutomaticallyCoroutine");
}

// The end of the wait brings up the loading panel and nothing more. A defeat starts this by
// itself, a scene button through gotoMainMenuAutomatically.
eng::Routine TDMManager::gotoMainMenuAutomaticallyCoroutine() {
  co_await eng::waitSeconds(kAutomaticReturnAfter);
  showLoadingOverlay();
}

void TDMManager::tdmRestart() {
  if (AccessibleObjectsHandler* h = hub()) h->enableHud(false);
  // Stored level 4 restarts on a randomly drawn map, which is noted in LastTDMScene before
  // loading; other levels reload the scene that is running.
  if (PlayerPrefManager::currentLevelTDM() == 4) {
    const int index = eng::Random::range(GamePlayDataLoader::kFirstTdmMap, GamePlayDataLoader::kFirstTdmMap + 4);
    eng::Log::info("build index: " + std::to_string(index));
    GamePlayDataLoader::LastTDMScene = index;
    world().loadScene(index);
    return;
  }
  world().loadScene(world().activeScene().buildIndex);
}

eng::Routine TDMManager::sceneLoad(int index) {
  // Unlike the waits of the end sequence, this one is asked for in real seconds.
  co_await eng::waitRealSeconds(2.0f);
  world().loadScene(index);
}

void TDMManager::activateProtocol() {
  // The best-player pose stays: the protocol runs while it is on screen.
  const eng::GameObject* spared = envForMVP.get();
  // Has to run before the protocol starts, which works from this list. The test of spared matters
  // when no pose environment is set: without it, empty entries would equal the null pointer and be
  // removed as well.
  std::erase_if(AdsProtocol::protocolTargetsFinalList,
                [spared](const eng::Handle<eng::GameObject>& h) { return spared && h.get() == spared; });
  AdsProtocol::activateProtocol();
}
