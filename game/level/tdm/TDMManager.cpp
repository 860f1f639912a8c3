/*
 * Carries a match from the match-making screen through the first spawns to the kill feed and
 * respawns. awake completes the name and picture lists and copies them into working pools; start
 * then launches two timed routines side by side, one for the match-making screen and one that
 * hands over control and spawns both sides. A slot index ties together a record, its HUD texts,
 * its health bar and its soldier, and the last slot of the player's side is the player. A death
 * arrives as such an index, adds a feed row and, unless matchEnded is set, starts a delayed
 * respawn that checks matchEnded again after its wait.
 */
#include "game/level/tdm/TDMManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdsAdopter.h"
#include "game/core/Loading.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/LevelStartActionCam.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/HealthScript.h"
#include "game/level/tdm/MakeItInvincible.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/PainFade.h"

namespace {

const eng::Vec4 kGreen{0, 1, 0, 1};
const eng::Vec4 kWhite{1, 1, 1, 1};
const eng::Vec4 kOrange{1, 143.0f / 255.0f, 0, 1};
const eng::Vec4 kRed{1, 0, 0, 1};
/// A kill-feed row stays this long; at most this many rows show.
constexpr float kFeedRowLife = 2.32f;
constexpr int kFeedRows = 3;
/// Respawn waits (game seconds) and how many of the nearest spawn points
/// each respawn passes over.
constexpr float kTeamMateRespawnWait = 5.0f;
constexpr float kEnemyRespawnWait = 3.0f;
constexpr float kPlayerRespawnWait = 2.0f;
constexpr int kTeamMateDrop = 0;
constexpr int kEnemyDrop = 4;
constexpr int kPlayerDrop = 7;

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

// Gives null both for an index outside the list and for a handle that no longer resolves, so
// callers need a single check. An index of -1, which "size - 1" yields for an empty list, is
// covered too.
template <class T>
T* at(const std::vector<eng::Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void setText(const std::vector<eng::Handle<eng::Text>>& list, int i, const std::string& s) {
  if (eng::Text* t = at(list, i)) t->text = s;
}

void setSprite(const std::vector<eng::Handle<eng::Image>>& list, int i, const std::string& s) {
  if (eng::Image* image = at(list, i)) image->sprite = s;
}

AccessibleObjectsHandler* hub() { return AccessibleObjectsHandler::Instance.get(); }

/// The object that carries the HUD's pause button group.
eng::GameObject* pauseGroup() {
  const AccessibleObjectsHandler* h = hub();
  return h ? h->hudSwitchObject() : nullptr;
}

// Follows hub, player, pain effect and image in turn; a missing link anywhere ends the chain in
// null and nothing is hidden.
void hidePainImage() {
  const AccessibleObjectsHandler* h = hub();
  const FPSPlayer* player = h ? h->playerData.fpsPlayerScript.get() : nullptr;
  const PainFade* pain = player ? player->painFadeComponent.get() : nullptr;
  if (eng::Image* image = pain ? pain->painImageComponent.get() : nullptr) image->gameObject().setActive(false);
}

}  // namespace

TDMManager::TDMManager() { registerMethods(); }

void TDMManager::registerMethods() {
  // Accepts a real bool as it is and reads anything else as an integer, where nonzero means true.
  // The pointer form of any_cast returns null on a type mismatch instead of throwing.
  const auto flag = [](const eng::Arg& a) {
    const bool* b = std::any_cast<bool>(&a);
    return b ? *b : eng::argInt(a) != 0;
  };
  // These strings are how the methods are reached by name, as the loading overlay does with
  // "mainMenuTDM", so renaming one means changing its callers as well.
  method("respawnPlayerTeamMember", [this](const eng::Arg& a) { respawnPlayerTeamMember(eng::argInt(a)); });
  method("respawnEnemyTeamMember", [this](const eng::Arg& a) { respawnEnemyTeamMember(eng::argInt(a)); });
  method("respawnPlayer", [this] { respawnPlayer(); });
  method("disableUiWhileCountDown", [this, flag](const eng::Arg& a) { disableUiWhileCountDown(flag(a)); });
  method("remove321Asources", [this] { remove321Asources(); });
  method("TDMPause", [flag](const eng::Arg& a) { TDMPause(flag(a)); });
  method("setPlayerLevel", [this] { setPlayerLevel(); });
  method("assignLevelNumbersInMatchMakingScreen", [this] { assignLevelNumbersInMatchMakingScreen(); });
  method("increaseEnemyDeaths", [this] { increaseEnemyDeaths(); });
  method("increaseTeamMateDeaths", [this] { increaseTeamMateDeaths(); });
  method("playkillsDisplayMethod", [this](const eng::Arg& a) { playkillsDisplayMethod(eng::argInt(a)); });
  method("ActivateFailedCompletePanel", [this, flag](const eng::Arg& a) { ActivateFailedCompletePanel(flag(a)); });
  method("timeOutCheck", [this] { timeOutCheck(); });
  method("MvpPoseAnimation", [this] { MvpPoseAnimation(); });
  method("MvpStatsAnimation", [this] { MvpStatsAnimation(); });
  method("allTeamPoseAnimation", [this] { allTeamPoseAnimation(); });
  method("finalStatsAnimation", [this] { finalStatsAnimation(); });
  method("DeActivateAllPlayers", [this] { DeActivateAllPlayers(); });
  method("mainMenuTDM", [this] { mainMenuTDM(); });
  method("continueMethod", [this] { continueMethod(); });
  method("gotoMainMenuAutomatically", [this] { gotoMainMenuAutomatically(); });
  method("tdmRestart", [this] { tdmRestart(); });
  method("activateProtocol", [this] { activateProtocol(); });
  routine("sceneLoad", [this](const eng::Arg& a) { return sceneLoad(eng::argInt(a)); });
}

// --- creation and start ------------------------------------------------------------

void TDMManager::awake() {
  // MakeItInvincible reads the countdown object and the protection time through this, and falls
  // back to its own default while it is unset.
  Instance = this;
  // Has to come before the two copies below, so that the working pools include the padding
  // entries.
  checkAuthoredLists();
  tempNameList = nameList;
  tempAvatarList = avatarList;
  if (eng::GameObject* env = tdmModeEnv.get())
    env->setActive(true);
  else
    eng::Log::info("tdmModeEnv is null");
}

void TDMManager::checkAuthoredLists() {
  // A match draws the player's picture and seven more names and pictures; a
  // short or unpaired list cannot be set up as authored. It is refused with
  // a log line and padded, so the match still runs with every slot named.
  const size_t names = nameList.size();
  const size_t avatars = avatarList.size();
  if (names < kLeastNames || avatars < kLeastNames || names != avatars) {
    // Only records and logs the problem; the set-up continues with the padded lists.
    setUpRefused = true;
    eng::Log::error(fmt::format("tdm: the match's lists are short or unpaired ({} names, {} avatars, at least {} "
                                "of each by position); padded with fallback names and avatars",
                                names, avatars, kLeastNames));
    // Both lists grow to the longest of the three lengths, which keeps them paired by position.
    // With 10 names, 12 avatars and a minimum no larger than 12, "Player 11" and "Player 12" are
    // added.
    const size_t want = std::max({names, avatars, static_cast<size_t>(kLeastNames)});
    for (size_t i = names; i < want; ++i) nameList.push_back(fmt::format("Player {}", i + 1));
    for (size_t i = avatars; i < want; ++i) avatarList.push_back("Avatar_Fallback");
  }
  // Missing records are not created here. Later lookups go through at(), which gives null for
  // them, and the spawn and name loops skip such slots.
  if (playerTeamInfoList.size() != kSideSize || enemyTeamInfoList.size() != kSideSize) {
    setUpRefused = true;
    eng::Log::error(fmt::format("tdm: the match needs {} records per side (has {} and {}); missing slots stay empty",
                                kSideSize, playerTeamInfoList.size(), enemyTeamInfoList.size()));
  }
}

void TDMManager::start() {
  // Both routines run on their own clocks: this one waits 0.3 s and 11.5 s before the hand-over,
  // while the match-making screen hides after 12 s. Changing one set of waits shifts it against
  // the other.
  startRoutine(postOrganizerCoroutine(), "postOrganizerCoroutine");
  // Unloading unreferenced assets is the engine's business; headless, there
  // is nothing to unload.
  startRoutine(matchMakingCoroutine(), "matchMakingCoroutine");
  if (eng::Text* t = targetKills.get()) t->text = std::to_string(TargetKills) + " KILLS";
  AdsAdopter::LogLevelLoad(PlayerPrefManager::currentLevelTDM() + 1, "tdm_mode");
  setPlayerLevel();
}

void TDMManager::update() { followTeamMateHealth(); }

void TDMManager::setPlayerLevel() {
  if (eng::Text* t = mvpLvlText.get()) t->text = std::to_string(PlayerPrefManager::playerLevel());
}

eng::Routine TDMManager::postOrganizerCoroutine() {
  // Binds the menu exit to the overlay by name, and does so before the first wait so that it is in
  // place for the whole match.
  if (const LevelsOrganizer* organizer = LevelsOrganizer::instance.get())
    if (eng::GameObject* panel = organizer->LoadingPanel.get())
      if (Loading* overlay = panel->getComponent<Loading>()) overlay->eventAfterLoading.bind(*this, "mainMenuTDM");
  show(tdmScoreCanvas, true);
  co_await eng::waitSeconds(0.3f);

  // The kill-feed grid is switched off at the same device level at which instantiatWhwElement
  // stops adding rows; the two limits belong together.
  if (deviceinfo::deviceLevel <= 2)
    if (eng::Transform* grid = whwGrid.get()) grid->gameObject().setActive(false);
  co_await eng::waitSeconds(11.5f);

  if (prePlayCountDownOn) {
    disableUiWhileCountDown(false);
    show(PrePlayCountDown, true);
    const LevelsOrganizer* organizer = LevelsOrganizer::instance.get();
    // The extra wait for the intro camera applies only when the organizer does not start play
    // instantly and its cut-scene rig carries the camera component.
    if (organizer && !organizer->instantGamePlay) {
      const eng::GameObject* rig = organizer->levelsDataTdmMode.startCutSceneCam.get();
      const LevelStartActionCam* intro = rig ? rig->getComponent<LevelStartActionCam>() : nullptr;
      if (intro) co_await eng::waitSeconds(intro->timeBetweenFadeInFadeOut);
    }
  }

  if (LevelsOrganizer* organizer = LevelsOrganizer::instance.get()) organizer->enableControl();
  // The player's side must be started first, since initialEnemySpawn draws from the
  // tempSpawnPoints that this routine fills.
  startRoutine(initialPlayerSpawn(), "initialPlayerSpawn");
  startRoutine(initialEnemySpawn(), "initialEnemySpawn");

  if (prePlayCountDownOn) {
    // The countdown stays up for this second while the first soldiers appear at half-second steps.
    // MakeItInvincible waits for it to vanish, so their protection time begins to run only after
    // the next line.
    co_await eng::waitSeconds(1.0f);
    show(PrePlayCountDown, false);
  }

  disableUiWhileCountDown(true);
  if (AccessibleObjectsHandler* h = hub()) {
    h->totalSoldiers = TargetKills;
    show(h->notForTDMUI, false);
    h->enableHud(true);
  }
  // Set last, after the HUD and the controls are on and both spawn routines have been started.
  playStarted = true;
}

// The argument means "visible": false hides the parts when the countdown begins and true brings
// them back when it is over.
void TDMManager::disableUiWhileCountDown(bool trueFalse) {
  if (AccessibleObjectsHandler* h = hub()) {
    for (const eng::Handle<eng::GameObject>& part : h->notWhileCountDownUI) show(part, trueFalse);
    if (trueFalse) {
      // A preference that was not stored reads as "Enabled", which makes this false.
      const bool on = eng::Prefs::getString(PrefKeys::AutoShootStatus, "Enabled") != "Enabled";
      show(h->autoFireToggleON, on);
      h->AutoFireToggle(on);
    }
  }
  show(teammateHealthStatus, trueFalse);
  show(objectiveUI, trueFalse);
}

void TDMManager::remove321Asources() {
  for (const eng::Handle<eng::AudioSource>& source : ASources321)
    if (eng::AudioSource* s = source.get()) world().destroy(s);
}

// Static, so it goes through Instance and does nothing when there is no match. The score canvas
// shows exactly when the argument is false.
void TDMManager::TDMPause(bool trueFalse) {
  if (const TDMManager* match = Instance.get()) show(match->tdmScoreCanvas, !trueFalse);
}

// --- match-making ----------------------------------------------------------------

eng::Routine TDMManager::matchMakingCoroutine() {
  show(matchMakingScreen, true);
  AdsAdopter::showRectBanner();
  co_await eng::waitSeconds(1.0f);

  show(postMatchMadeDetails, true);
  assignLevelNumbersInMatchMakingScreen();
  // Both routines take entries from the same two pools and erase what they take, so no entry is
  // given to two participants.
  startRoutine(selectRandomPlayers(), "selectRandomPlayers");
  startRoutine(selectRandomEnemies(), "selectRandomEnemies");
  co_await eng::waitSeconds(1.5f);
  // The waits add up to 1 + 1.5 + 9.5 = 12 s of match-making screen.
  co_await eng::waitSeconds(9.5f);
  show(matchMakingScreen, false);
}

void TDMManager::assignLevelNumbersInMatchMakingScreen() {
  const int p = PlayerPrefManager::playerLevel();
  // The offset runs from -2 to 2, as the upper bound is left out, and the result is held at zero
  // or above. A player of level 10 sees others at 8 to 12, one of level 1 sees 0 to 3.
  const auto drawn = [p] { return "LVL " + std::to_string(std::max(0, p + eng::Random::range(-2, 3))); };
  for (const eng::Handle<eng::Text>& t : playersLevelNumbers)
    if (eng::Text* text = t.get()) text->text = drawn();
  for (const eng::Handle<eng::Text>& t : enemiesLevelNumbers)
    if (eng::Text* text = t.get()) text->text = drawn();
  // Comes after the loops because they also write a random number into the player's own slot,
  // which this replaces with the real level.
  setText(playersLevelNumbers, static_cast<int>(playerTeamInfoList.size()) - 1, "LVL " + std::to_string(p));
}

// Leaves the other letters as they are. The empty check protects the access to the first
// character.
std::string TDMManager::firstLetterCap(const std::string& s) {
  if (s.empty()) return s;
  std::string out = s;
  out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Callers pass a count of at least 1, having skipped empty pools; a single entry gives index 0
// without a draw.
int TDMManager::drawFreeEntry(int count) { return count > 1 ? eng::Random::range(0, count - 1) : 0; }

// Fills the player's record, the last one, before the first wait, so the chosen picture is out of
// the pool before anyone else draws. The remaining records follow at one per frame, and the
// player's own texts are written at the end.
eng::Routine TDMManager::selectRandomPlayers() {
  const int count = static_cast<int>(playerTeamInfoList.size());
  TDMPlayerInfo* self = at(playerTeamInfoList, count - 1);
  if (self) {
    self->myName = upper(eng::Prefs::getString(PrefKeys::player_name, ""));
    int a = eng::Prefs::getInt(PrefKeys::player_avatar_index, 0);
    // The stored index may not fit this match's list, for example 12 with only 10 pictures, and
    // would then read past the end.
    if (a < 0 || a >= static_cast<int>(tempAvatarList.size())) {
      eng::Log::error(fmt::format("tdm: the stored avatar {} is not one of the match's {} pictures; picture 0 is used",
                                  a, tempAvatarList.size()));
      a = 0;
    }
    if (!tempAvatarList.empty()) {
      self->avatar = tempAvatarList[static_cast<size_t>(a)];
      tempAvatarList.erase(tempAvatarList.begin() + a);
    }
    // Names and pictures pair by position, so the name at the same index goes too, although the
    // player uses a stored name. If only picture 3 were erased, every later picture would sit one
    // place before its name.
    if (a < static_cast<int>(tempNameList.size())) tempNameList.erase(tempNameList.begin() + a);
  }
  for (int i = 0; i < count - 1; ++i) {
    co_await eng::nextFrame();
    TDMPlayerInfo* record = at(playerTeamInfoList, i);
    // A skipped record keeps whatever name and picture it had.
    if (!record || tempNameList.empty() || tempAvatarList.empty()) continue;
    // Drawing within the shorter pool keeps k valid for both lists.
    const int k = drawFreeEntry(static_cast<int>(std::min(tempNameList.size(), tempAvatarList.size())));
    record->myName = upper(tempNameList[static_cast<size_t>(k)]);
    record->avatar = tempAvatarList[static_cast<size_t>(k)];
    setText(matchScreenPlayerNames, i, record->myName);
    setText(teamMateNamesInHud, i, record->myName);
    setSprite(playerAvatarsForMatchScreen, i, record->avatar);
    tempNameList.erase(tempNameList.begin() + k);
    tempAvatarList.erase(tempAvatarList.begin() + k);
    // spawnSoldier copies this object name onto each soldier it creates for the record.
    record->gameObject().name = record->myName;
  }
  if (!self) co_return;
  setText(teamMateNamesInHud, count - 1, self->myName);
  self->gameObject().name = self->myName;
  setText(matchScreenPlayerNames, count - 1, firstLetterCap(self->myName));
  setSprite(playerAvatarsForMatchScreen, count - 1, self->avatar);
}

eng::Routine TDMManager::selectRandomEnemies() {
  for (int i = 0; i < static_cast<int>(enemyTeamInfoList.size()); ++i) {
    // Waiting a frame before the first draw lets selectRandomPlayers take the player's own entry
    // out of the shared pools beforehand.
    co_await eng::nextFrame();
    TDMPlayerInfo* record = at(enemyTeamInfoList, i);
    if (!record || tempNameList.empty() || tempAvatarList.empty()) continue;
    const int k = drawFreeEntry(static_cast<int>(std::min(tempNameList.size(), tempAvatarList.size())));
    record->myName = upper(tempNameList[static_cast<size_t>(k)]);
    record->avatar = tempAvatarList[static_cast<size_t>(k)];
    setText(matchScreenEnemyNames, i, record->myName);
    setSprite(enemyAvatarsForMatchScreen, i, record->avatar);
    tempNameList.erase(tempNameList.begin() + k);
    tempAvatarList.erase(tempAvatarList.begin() + k);
    record->gameObject().name = record->myName;
  }
}

// --- spawning -------------------------------------------------------------------------

namespace {

// Prefers the hub's spawner and falls back to the organizer's; null when neither has one, which
// callers treat as having no points.
EnemySpawner* spawner() {
  if (const AccessibleObjectsHandler* h = hub())
    if (EnemySpawner* s = h->enemySpawner.get()) return s;
  const LevelsOrganizer* organizer = LevelsOrganizer::instance.get();
  return organizer ? organizer->enemySpawner.get() : nullptr;
}

/// A short list of four from `arranged`; a map with too few points fills
/// it from the far end of the whole list, so every slot still has a point.
TDMManager::Points fillToFour(TDMManager::Points list, const TDMManager::Points& all) {
  // Walks backwards through the whole list and wraps around. An empty short list with points A, B,
  // C becomes C, B, A, C, so points repeat when the map has too few. An empty `all` ends the loop
  // at once.
  for (size_t j = 0; list.size() < TDMManager::kSideSize && !all.empty(); ++j)
    list.push_back(all[all.size() - 1 - j % all.size()]);
  return list;
}

}  // namespace

// Builds a fresh short list after passing over the first `drop` points of the arranged copy. With
// 10 points and a drop of 7, the short list is requested from the remaining 3. Without a spawner
// the result is empty.
TDMManager::Points TDMManager::chooseCandidates(int drop) {
  EnemySpawner* s = spawner();
  if (!s) return {};
  tempSpawnPoints = s->getArrangedCopyOfSpawnPoints();
  // Copied before the erase, because fillToFour needs the full list to fall back on.
  const Points all = tempSpawnPoints;
  // Limits the drop to the list's length, since erasing beyond the end would be undefined.
  const auto n = std::min(static_cast<size_t>(drop), tempSpawnPoints.size());
  tempSpawnPoints.erase(tempSpawnPoints.begin(), tempSpawnPoints.begin() + static_cast<std::ptrdiff_t>(n));
  return fillToFour(s->getShortListedSpawnPointsForTDM(kSideSize, tempSpawnPoints), all);
}

// Null means an empty list or a point that no longer exists. The soldiers' respawns are then given
// up, while the player's continues from the present position.
eng::Transform* TDMManager::drawPoint(const Points& candidates) {
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(eng::Random::range(0, static_cast<int>(candidates.size())))].get();
}

// Shared by first spawns and respawns. The record outlives the soldier: each new soldier is linked
// to the same record and takes its name, so the slot keeps its identity across deaths.
eng::GameObject* TDMManager::spawnSoldier(const std::string& templ, eng::Transform& point, TDMPlayerInfo& record) {
  eng::GameObject* soldier = world().instantiate(templ, point.position(), point.rotation());
  if (!soldier) return nullptr;
  ++spawnCount;
  if (TdmInfoContainer* link = soldier->getComponent<TdmInfoContainer>()) link->tpi = &record;
  soldier->name = record.gameObject().name;
  // Only team mates are tracked for the health bars, and the last slot is left out because it
  // belongs to the player. Storing the new soldier replaces the dead one that followTeamMateHealth
  // was skipping.
  if (templ == teamMate && record.index >= 0 && record.index < kSideSize - 1)
    teamMateSoldiers_[static_cast<size_t>(record.index)] = soldier->getComponent<Marlowen::HealthScript>();
  return soldier;
}

eng::Routine TDMManager::initialPlayerSpawn() {
  // In this mode the points come from the map's spawner; otherwise the playerSpawnPoints already
  // set are used.
  if (lahoreMode) {
    EnemySpawner* s = spawner();
    if (s && static_cast<int>(s->spawnPoints.size()) < kLeastSpawnPoints)
      eng::Log::error(fmt::format("tdm: the map has {} spawn points, fewer than {}; spawns reuse the farthest points",
                                  s->spawnPoints.size(), kLeastSpawnPoints));
    tempSpawnPoints = s ? s->getArrangedCopyOfSpawnPoints() : Points{};
    const Points all = tempSpawnPoints;
    playerSpawnPoints = s ? fillToFour(s->getShortListedSpawnPointsForTDM(kSideSize, tempSpawnPoints), all) : Points{};
  }
  // A local copy, because a respawn during the waits below can replace playerSpawnPoints.
  const Points points = playerSpawnPoints;
  // Stops one short of the list's end, as the last slot is the player, who is not spawned here.
  // Four points give three team mates, at 0.5, 1.0 and 1.5 s.
  for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
    co_await eng::waitSeconds(0.5f);
    TDMPlayerInfo* record = at(playerTeamInfoList, i);
    eng::Transform* point = points[static_cast<size_t>(i)].get();
    if (!record || !point) continue;
    if (eng::GameObject* soldier = spawnSoldier(teamMate, *point, *record)) {
      if (TdmInfoContainer* link = soldier->getComponent<TdmInfoContainer>()) link->setRadar(i);
    }
  }
}

eng::Routine TDMManager::initialEnemySpawn() {
  if (lahoreMode) {
    EnemySpawner* s = spawner();
    const Points all = s ? s->getArrangedCopyOfSpawnPoints() : Points{};
    // Draws on tempSpawnPoints as initialPlayerSpawn left it, while the filler points come from a
    // fresh copy of the full list.
    enemySpawnPoints = s ? fillToFour(s->getShortListedSpawnPointsForTDM(kSideSize, tempSpawnPoints), all) : Points{};
  }
  const Points points = enemySpawnPoints;
  // Unlike the player's side, every point is used here, since all the opponents are soldiers.
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    co_await eng::waitSeconds(0.5f);
    TDMPlayerInfo* record = at(enemyTeamInfoList, i);
    eng::Transform* point = points[static_cast<size_t>(i)].get();
    if (record && point) spawnSoldier(enemy, *point, *record);
  }
}

void TDMManager::respawnPlayerTeamMember(int playerIndex) {
  TDMPlayerInfo* victim = at(playerTeamInfoList, playerIndex);
  // The killer is looked up in the opposing list by the index of the last bullet's shooter. An
  // index outside that list gives no killer, and the row then shows an empty name.
  instantiatWhwElement(victim ? at(enemyTeamInfoList, victim->lastBulletFromIndex) : nullptr, victim, false);
  // Only the respawn depends on matchEnded, so a kill that arrives after the end still gets its
  // feed row.
  if (!matchEnded && victim) startRoutine(respawnPlayerTeamMemberCoroutine(playerIndex), "respawnPlayerTeamMemberCoroutine");
}

void TDMManager::respawnEnemyTeamMember(int enemyIndex) {
  TDMPlayerInfo* victim = at(enemyTeamInfoList, enemyIndex);
  instantiatWhwElement(victim ? at(playerTeamInfoList, victim->lastBulletFromIndex) : nullptr, victim, true);
  if (!matchEnded && victim) startRoutine(respawnEnemyTeamMemberCoroutine(enemyIndex), "respawnEnemyTeamMemberCoroutine");
}

eng::Routine TDMManager::respawnPlayerTeamMemberCoroutine(int playerIndex) {
  co_await eng::waitSeconds(kTeamMateRespawnWait);
  // The match can end during the wait, after the caller's own check has passed.
  if (matchEnded) co_return;
  TDMPlayerInfo* record = at(playerTeamInfoList, playerIndex);
  // In lahoreMode each respawn recomputes the candidates and stores them back in
  // playerSpawnPoints; otherwise the same list serves the whole match.
  eng::Transform* point = drawPoint(lahoreMode ? (playerSpawnPoints = chooseCandidates(kTeamMateDrop)) : playerSpawnPoints);
  if (!record || !point) co_return;
  eng::GameObject* soldier = spawnSoldier(teamMate, *point, *record);
  eng::Log::info("respawned " + record->myName);
  // Refills the bar, which followTeamMateHealth left at the dead soldier's last reading.
  if (eng::Image* bar = at(teammateHealthsInHud, playerIndex)) {
    bar->setFillAmount(1.0f);
    bar->color = kGreen;
  }
  if (soldier)
    if (TdmInfoContainer* link = soldier->getComponent<TdmInfoContainer>()) link->setRadar(playerIndex);
}

eng::Routine TDMManager::respawnEnemyTeamMemberCoroutine(int enemyIndex) {
  co_await eng::waitSeconds(kEnemyRespawnWait);
  if (matchEnded) co_return;
  TDMPlayerInfo* record = at(enemyTeamInfoList, enemyIndex);
  // The drop of 4 leaves the four points at the front of the arranged list out of the first
  // choice; fillToFour can bring them back on a small map.
  eng::Transform* point = drawPoint(lahoreMode ? (enemySpawnPoints = chooseCandidates(kEnemyDrop)) : enemySpawnPoints);
  if (!record || !point) co_return;
  spawnSoldier(enemy, *point, *record);
  eng::Log::info("respawned " + record->myName);
}

void TDMManager::respawnPlayer() {
  eng::Log::info("RESPAWN PLAYER");
  // The player has no index argument because the last record of the side is the player's.
  TDMPlayerInfo* victim = at(playerTeamInfoList, static_cast<int>(playerTeamInfoList.size()) - 1);
  instantiatWhwElement(victim ? at(enemyTeamInfoList, victim->lastBulletFromIndex) : nullptr, victim, false);
  if (!matchEnded) startRoutine(respawnPlayerCoroutine(), "respawnPlayerCoroutine");
}

// Hides the HUD, the pain image and the pause button first, moves and revives the player after the
// wait, and shows the HUD and the button again at the end. A return in between leaves them hidden
// as far as this routine is concerned.
eng::Routine TDMManager::respawnPlayerCoroutine() {
  if (AccessibleObjectsHandler* h = hub()) h->enableHud(false);
  hidePainImage();
  if (eng::GameObject* group = pauseGroup()) group->setActive(false);
  if (!matchEnded) {
    if (AccessibleObjectsHandler* h = hub()) show(h->respawnHintTimer, true);
    co_await eng::waitSeconds(kPlayerRespawnWait);
  }
  if (matchEnded) co_return;
  AccessibleObjectsHandler* h = hub();
  FPSPlayer* player = h ? h->playerData.fpsPlayerScript.get() : nullptr;
  if (!player) co_return;
  if (eng::Transform* point = drawPoint(lahoreMode ? (playerSpawnPoints = chooseCandidates(kPlayerDrop)) : playerSpawnPoints)) {
    // The body stands as high above the point as it does above its rig's
    // root, so it lands on its feet.
    eng::Transform& body = player->transform();
    // Without a parent the local position is the world position, so it says nothing about height
    // above a rig and the lift is zero. With a local height of 1 and a point at height 3, the body
    // is placed at 4.
    const float lift = body.parent() ? body.localPosition().y : 0.0f;
    body.setPositionAndRotation(point->position() + eng::kUp * lift, point->rotation());
  }
  // May follow soon after an earlier respawn; startProtection itself ends a protection that is
  // still running.
  if (MakeItInvincible* protection = player->getComponent<MakeItInvincible>()) protection->startProtection();
  h->respawnPlayer();
  show(h->respawnHintTimer, false);
  if (eng::Image* bar = at(teammateHealthsInHud, kSideSize - 1)) bar->setFillAmount(1.0f);
  h->enableHud(true);
  if (eng::GameObject* group = pauseGroup()) group->setActive(true);
}

// --- the kill feed --------------------------------------------------------------

void TDMManager::instantiatWhwElement(TDMPlayerInfo* killer, TDMPlayerInfo* victom, bool enemyKilled) {
  // Logged ahead of the device check, so kills are recorded even where no row is drawn.
  eng::Log::info(fmt::format("kill feed: {} > {}{}", killer ? killer->myName : std::string(),
                             victom ? victom->myName : std::string(), enemyKilled ? " (opponent down)" : ""));
  if (deviceinfo::deviceLevel <= 2) return;
  eng::Transform* grid = whwGrid.get();
  if (!grid || whwElement.empty()) return;
  eng::GameObject* row = world().instantiate(whwElement);
  if (!row) return;
  row->transform().setParent(grid, false);
  // The newest row goes to the front, which makes the last child the oldest; the trimming below
  // relies on this order.
  row->transform().setSiblingIndex(0);
  // The row template must have a first child holding two text objects, the killer's name and then
  // the victim's. Absent parts are skipped.
  if (eng::Transform* names = row->transform().child(0)) {
    if (eng::Transform* first = names->child(0))
      if (eng::Text* t = first->gameObject().getComponent<eng::Text>()) {
        t->text = killer ? killer->myName : std::string();
        // Green marks the player's side in either role: it colours the killer when an opponent
        // fell and the victim when a team mate or the player did.
        t->color = enemyKilled ? kGreen : kWhite;
      }
    if (eng::Transform* second = names->child(1))
      if (eng::Text* t = second->gameObject().getComponent<eng::Text>()) {
        t->text = victom ? victom->myName : std::string();
        t->color = enemyKilled ? kWhite : kGreen;
      }
  }
  // Each row gets its own timed removal, independent of the trimming that follows.
  world().destroy(row, kFeedRowLife);
  // With three rows showing, the new one makes four and the child at index 3 is removed. One row
  // is added per call, so removing one is enough.
  if (grid->childCount() > kFeedRows) {
    // The oldest row leaves the grid at once, so the count is right for a
    // row added later in the same frame.
    eng::GameObject& oldest = grid->child(grid->childCount() - 1)->gameObject();
    oldest.transform().setParent(nullptr, false);
    world().destroy(&oldest);
  }
  row->transform().setLocalScale(eng::Vec3(1.0f));
  // Switched on last, when its texts, place and scale are set.
  row->setActive(true);
}

// --- team mates' health in the HUD --------------------------------------------------

void TDMManager::followTeamMateHealth() {
  // A bar follows its soldier's health while the soldier lives; a dead
  // soldier's bar keeps what it showed until the slot respawns.
  for (int slot = 0; slot < static_cast<int>(teamMateSoldiers_.size()); ++slot) {
    const Marlowen::HealthScript* health = teamMateSoldiers_[static_cast<size_t>(slot)].get();
    // A slot whose soldier has not been spawned, or no longer exists, is skipped in the same way
    // as a dead one.
    if (!health || health->isdead || health->health <= 0.0f) continue;
    eng::Image* bar = at(teammateHealthsInHud, slot);
    if (!bar) continue;
    // teamMateHealth stands for a full bar, and the check avoids dividing by zero. With 100 as
    // full, 75 health gives 0.75 and green, 50 gives orange and 10 gives red.
    const float fill = teamMateHealth > 0.0f ? health->health / teamMateHealth : 0.0f;
    bar->setFillAmount(fill);
    bar->color = fill > 0.7f ? kGreen : fill > 0.2f ? kOrange : kRed;
  }
  // The player's bar, the last, follows the player's health.
  const AccessibleObjectsHandler* h = hub();
  const FPSPlayer* player = h ? h->playerData.fpsPlayerScript.get() : nullptr;
  // Only the length of the player's bar changes here, not its colour. The maximum is checked first
  // to avoid a division by zero.
  if (eng::Image* bar = at(teammateHealthsInHud, kSideSize - 1); bar && player && player->maximumHitPoints > 0.0f)
    bar->setFillAmount(player->hitPoints / player->maximumHitPoints);
}
