/*
 * Tracks a level's challenges from their texts to their reward. A container hands its records to
 * the controller on awake, and the controller shows their texts after a delay. Each call to
 * checkAndSetChallengesStatus() updates the tally of kills per shot, then lets every open record
 * run the static check for its type. The end panels and the reward only read the cleared flags, so
 * the last check must come before them.
 */
#include "game/level/sniper/ChallengeController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/body/FPSPlayer.h"

namespace {

int killsNow() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  // Without an objective controller the count is 0, so checks that need a kill stay unmet.
  return objective ? objective->enemiesKilled : 0;
}

bool onLastObjective() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  return objective && objective->isLastObjective;
}

template <class T>
T* entry(const std::vector<eng::Handle<T>>& list, size_t i) {
  // An index past the end gives null like an empty handle, so a UI list may be shorter than the
  // list of challenges.
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// --- one record ----------------------------------------------------------------------

std::string Challenges::getChallengeDiscription() const {
  const std::string k = std::to_string(kills);
  switch (challengeType) {
    case ChallengeType::killsInTime:
      // Three kills in 12.5 s read "KILL 3 ENEMIES IN FIRST 12.5 SECONDS"; with one kill the
      // number is dropped and the text starts "KILL ENEMY".
      return std::string("KILL") + (kills > 1 ? " " + k : "") + " ENEM" + (kills > 1 ? "IES" : "Y") + " IN FIRST " +
             fmt::format("{}", time) + " SECONDS";
    case ChallengeType::damagelessFirst: return "KILL FIRST ENEMY WITHOUT DAMAGE";
    case ChallengeType::SingleBulletForEach:
      // One kill reads "KILL FIRST ENEMY", three read "KILL 3 ENEMIES", each followed by the
      // bullet condition.
      return std::string("KILL") + (kills <= 1 ? " FIRST" : " " + k) + " ENEM" + (kills > 1 ? "IES" : "Y") +
             " WITHOUT LOOSING ANY BULLET";
    case ChallengeType::TwoEnemiesABullet: return "KILL " + k + " ENEMIES IN A SINGLE BULLET";
    case ChallengeType::cameraDestruction: return "DESTROY 4 CAMERAS";
    case ChallengeType::killEnemies: return "KILL ALL ENEMIES";
    case ChallengeType::radarDestruction: return "DESTROY RADAR AFTER ENEMIES";
    case ChallengeType::destroyAllTargets: return "DESTROY ALL TARGETS";
  }
  return {};
}

void Challenges::setChallengeStatus() {
  // A cleared challenge stays cleared: damage taken later does not undo a damageless first kill. A
  // check that comes out false does not set failed, so the challenge can still be met at a later
  // call.
  if (cleared || failed) return;
  switch (challengeType) {
    case ChallengeType::killsInTime:
      eng::Log::info(fmt::format("kill in time case: parameters: {}, {}", kills, time));
      cleared = ChallengeController::_killsInTimeStatusCheck(kills, time);
      eng::Log::info(std::string("cleared: ") + (cleared ? "True" : "False"));
      break;
    case ChallengeType::damagelessFirst: cleared = ChallengeController::_damageLessFirst(); break;
    case ChallengeType::SingleBulletForEach: cleared = ChallengeController::_ZeroBulletLoss(kills); break;
    case ChallengeType::TwoEnemiesABullet: cleared = ChallengeController::_twoEnemiesABullet(kills); break;
    case ChallengeType::cameraDestruction: cleared = ChallengeController::_Destroy4Cameras(); break;
    case ChallengeType::killEnemies: cleared = ChallengeController::_killAllEnemies(); break;
    case ChallengeType::radarDestruction: cleared = ChallengeController::_DestroyRadarAfterEnemies(); break;
    case ChallengeType::destroyAllTargets: cleared = ChallengeController::_DestroyAllTargets(); break;
  }
}

// --- the container -------------------------------------------------------------------

void ChallengesContainer::awake() {
  // The controller's awake must already have set instance; otherwise the records are not handed
  // over and only the warning is logged.
  if (ChallengeController* controller = ChallengeController::instance.get())
    controller->currentLevelchallenges = challenges;
  else
    eng::Log::warning("challenges: no challenge controller in the scene for " + gameObject().name);
}

// --- the controller ------------------------------------------------------------------

ChallengeController::ChallengeController() {
  routine("setChallengesTexts", [this] { return setChallengesTexts(); });
  method("checkAndSetChallengesStatus", [this] { checkAndSetChallengesStatus(); });
  method("dummyChallengeCheck", [this] { dummyChallengeCheck(); });
}

void ChallengeController::resetStatics() {
  missionStartTime = 0.0f;
  lastBulletFireTime = 0.0f;
  killsOfLastShot = 0;
  // No shot count matches -1, so the first kill opens a new tally even at a count of 0.
  shotOfLastKill = -1;
}

void ChallengeController::awake() {
  instance = this;
  // The clocks of the level before must not count for this one.
  resetStatics();
}

void ChallengeController::start() { startRoutine(setChallengesTexts(), "setChallengesTexts"); }

eng::Routine ChallengeController::setChallengesTexts() {
  // The records are read after the wait, so those handed over in the meantime are included. The UI
  // is shown only once its texts are filled.
  co_await eng::waitSeconds(2.0f);
  for (size_t i = 0; i < currentLevelchallenges.size(); ++i) {
    eng::Log::info("challengesTexts loop cycle");
    if (eng::Text* t = entry(challengeTexts, i)) t->text = currentLevelchallenges[i].getChallengeDiscription();
  }
  if (eng::GameObject* ui = inGamePlayChallengesUI.get()) ui->setActive(true);
}

void ChallengeController::checkAndSetChallengesStatus() {
  eng::Log::info("check all challenges status invoked");
  // One shot's kills, for the single-bullet challenge: the manager's shot
  // count at this kill names the shot.
  if (const SniperModeManager* manager = SniperModeManager::instance.get()) {
    // Kills at shot counts 4, 4 and 5 give tallies of 1, 2 and 1. This must run before the loop
    // below, because _twoEnemiesABullet() reads the tally.
    if (manager->bulletFiredCounter == shotOfLastKill) {
      ++killsOfLastShot;
    } else {
      shotOfLastKill = manager->bulletFiredCounter;
      killsOfLastShot = 1;
    }
  }
  for (size_t i = 0; i < currentLevelchallenges.size(); ++i) {
    currentLevelchallenges[i].setChallengeStatus();
    // The image follows the flag both ways, so one left on in the scene is hidden for an open
    // challenge.
    if (eng::GameObject* cut = entry(challengeDoneCutImage, i)) cut->setActive(currentLevelchallenges[i].cleared);
  }
}

int ChallengeController::getChallengesRewardValue() const {
  int cleared = 0;
  for (const Challenges& c : currentLevelchallenges)
    if (c.cleared) ++cleared;
  return cleared * kRewardPerChallenge;
}

// Shared by the complete and failed panels. Any challenge not cleared gets the cross, whether or
// not it is marked failed.
void ChallengeController::fillPanel(const std::vector<eng::Handle<eng::Text>>& texts,
                                    const std::vector<eng::Handle<eng::Image>>& icons) {
  for (size_t i = 0; i < currentLevelchallenges.size(); ++i) {
    eng::Log::info("challengesTexts loop cycle");
    if (eng::Text* t = entry(texts, i)) t->text = currentLevelchallenges[i].getChallengeDiscription();
    if (eng::Image* icon = entry(icons, i)) icon->sprite = currentLevelchallenges[i].cleared ? tickMarkSprite : crossSprite;
  }
}

void ChallengeController::setChallengesTextsAndStatusInCompletePanel() {
  fillPanel(challengesTextsCompletePanel, challengesStatusIconsCompletePanel);
}

void ChallengeController::setChallengesTextsAndStatusInFailedPanel() {
  fillPanel(challengesTextsFailedPanel, challengesStatusIconsFailedPanel);
}

void ChallengeController::dummyChallengeCheck() { eng::Log::info("dummy check invoked"); }

// --- the checks ----------------------------------------------------------------------

bool ChallengeController::_killsInTimeStatusCheck(int kills, float time) {
  // Time counts up to the last shot fired, not to the kill: a start at 5 and a shot at 24 make 19,
  // which meets a limit of 20.
  return killsNow() >= kills && lastBulletFireTime - missionStartTime <= time;
}

bool ChallengeController::_damageLessFirst() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const FPSPlayer* player = hub ? hub->playerData.fpsPlayerScript.get() : nullptr;
  // Needs at least one kill, and compares hit points as they stand at the moment of the check.
  return killsNow() >= 1 && player && player->hitPoints == player->maximumHitPoints;
}

bool ChallengeController::_ZeroBulletLoss(int kills) {
  const SniperModeManager* manager = SniperModeManager::instance.get();
  // For three kills the counter may be at most 3 when the third falls; a fourth shot before that
  // misses the challenge. Without a manager it is not met.
  return killsNow() >= kills && manager && kills >= manager->bulletFiredCounter;
}

// The test for a positive number keeps a record with 0 kills from passing before any shot.
bool ChallengeController::_twoEnemiesABullet(int kills) { return kills > 0 && killsOfLastShot >= kills; }

// Cameras are counted through the objective's kill counter, so the fourth one clears this.
bool ChallengeController::_Destroy4Cameras() { return killsNow() > 3; }

bool ChallengeController::_killAllEnemies() {
  // Level 6 needs two kills on its last objective and level 8 needs four on any; no other level
  // can clear this type.
  if (LevelSelectionHandlerV2::levelSelected == 6 && onLastObjective()) return killsNow() > 1;
  if (LevelSelectionHandlerV2::levelSelected == 8) return killsNow() > 3;
  return false;
}

// Met from the fifth kill on; the order of the kills is not looked at.
bool ChallengeController::_DestroyRadarAfterEnemies() { return killsNow() > 4; }

bool ChallengeController::_DestroyAllTargets() {
  const ObjectiveController* objective = ObjectiveController::instance.get();
  // Reaching the total counts only on the last objective, so finishing an earlier one does not
  // clear this.
  return objective && objective->isLastObjective && objective->enemiesKilled >= objective->totalEnemies;
}
