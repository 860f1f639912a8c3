/*
 * Builds the stage the match tests share and gives them short ways to reach its parts. The
 * constructor sets the statics, defines the templates the manager spawns from, and wires spawner,
 * organiser and manager together, with the manager's object still switched off. Between
 * construction and start() a test can change preferences or fields that the manager reads as it
 * wakes. After that, mine() and theirs() reach the records, while spawned() and pointAt() tell who
 * has appeared and where. The destructor resets the statics.
 */
#pragma once
// A match on a small stage: the level hub with its sleeping player rig (the
// player at the origin), a spawn-point selector with fourteen points 1 m
// to 14 m east of the player, a disabled level organiser whose loading
// overlay leads back to the menu, and a match manager with its eight
// records, the match-making and HUD texts, the countdown object, the result
// banners and the kill feed. Its soldier templates are bare participants:
// a link to the record and, for the team mates, a protection.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DontDest.h"
#include "game/core/Loading.h"
#include "game/core/deviceinfo.h"
#include "game/level/entry/LevelsOrganizer.h"
#include "game/level/tdm/BadgesActivater.h"
#include "game/level/tdm/MakeItInvincible.h"
#include "game/level/tdm/TDMManager.h"
#include "game/level/tdm/TdmInfoContainer.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/services/DailyRewardsManager.h"
#include "tests/game/level/hub/HubFixture.h"

namespace tdm_test {

// Each name is both the key of a template and the value given to the manager's field, and
// spawned() compares against kMate, so all uses go through these constants.
inline constexpr const char* kMate = "Test Team Mate";
inline constexpr const char* kFoe = "Test Opponent";
inline constexpr const char* kRow = "Test Feed Row";
inline constexpr int kPoints = 14;

// Statics outlive a fixture. They are reset before a match is built and after it is torn down, so
// that no test inherits values from the one before.
inline void resetTdmStatics() {
  TDMManager::Instance = {};
  MakeItInvincible::playerUndessolveTime = 6.5f;
  DailyRewardsManager::shouldShowDailyReward = true;
  deviceinfo::deviceLevel = 0;
}

struct TdmFixture : hub_test::HubFixture {
  // These pointers refer to objects in the harness's world and own nothing; they are good for as
  // long as the fixture lives.
  TDMManager* match = nullptr;
  EnemySpawner* spawner = nullptr;
  eng::GameObject* matchObject = nullptr;
  eng::GameObject* countDown = nullptr;
  eng::GameObject* loadingPanel = nullptr;
  std::vector<eng::Transform*> points;

  /// `names` names and pictures ("Name 0".., "Avatar 0"..); the manager's
  /// object is switched on by start().
  explicit TdmFixture(int names = 10) {
    resetTdmStatics();
    // A test that needs another mode has to set it after construction, because this line
    // overwrites an earlier choice.
    LevelSelectionHandlerV2::modeSelected = 2;
    deviceinfo::deviceLevel = 4;
    eng::World& w = h.world();
    w.defineTemplate(kMate, [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create(kMate);
      // The tag is what sets team mates apart later: opponents keep the default one, and spawned()
      // sorts by it.
      o.tag = "Player";
      o.addComponent<TdmInfoContainer>();
      return o;
    });
    w.defineTemplate(kFoe, [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& o = world.create(kFoe);
      o.addComponent<TdmInfoContainer>();
      return o;
    });
    w.defineTemplate(kRow, [](eng::World& world) -> eng::GameObject& {
      eng::GameObject& row = world.create(kRow);
      row.setActive(false);
      // Tests and manager reach the texts by position: the row's first child is this holder, its
      // child 0 is the killer and its child 1 the victim. Another order of creation would swap
      // them.
      eng::GameObject& namesRow = world.create("Names", &row.transform());
      world.create("Killer", &namesRow.transform()).addComponent<eng::Text>();
      world.create("Victim", &namesRow.transform()).addComponent<eng::Text>();
      return row;
    });

    eng::World::BuildScope scope(w);
    eng::GameObject& stage = w.create("Spawner");
    spawner = &stage.addComponent<EnemySpawner>();
    hub->enemySpawner = spawner;
    for (int i = 0; i < kPoints; ++i) {
      eng::GameObject& p = w.create(fmt::format("Point {}", i + 1), &stage.transform());
      // Point i stands at x = i + 1, so with the player at the origin the index is also the rank
      // by distance: index 4 at x = 5 is the fifth nearest.
      p.transform().setPosition({static_cast<float>(i + 1), 0, 0});
      points.push_back(&p.transform());
      // The spawner's list is filled in the same order as the fixture's own, so an index means the
      // same point in both.
      spawner->spawnPoints.emplace_back(&p.transform());
    }

    eng::GameObject& organizerObject = w.create("LevelsOrganizer");
    LevelsOrganizer& organizer = organizerObject.addComponent<LevelsOrganizer>();
    organizer.setEnabled(false);
    loadingPanel = &w.create("Loading Panel");
    loadingPanel->setActive(false);
    loadingPanel->addComponent<Loading>();
    organizer.LoadingPanel = loadingPanel;

    matchObject = &w.create("TDMManager");
    // The object is switched off before the manager is added, so the manager does not wake until
    // start(), when the lists and texts below are in place.
    matchObject->setActive(false);
    match = &matchObject->addComponent<TDMManager>();
    match->TargetKills = 5;
    match->teamMate = kMate;
    match->enemy = kFoe;
    match->whwElement = kRow;
    // Names and pictures with the same number share an index, which the pairing checks rely on. A
    // small count gives lists too short for a match.
    for (int i = 0; i < names; ++i) {
      match->nameList.push_back(fmt::format("Name {}", i));
      match->avatarList.push_back(fmt::format("Avatar {}", i));
    }
    eng::GameObject& playerTeam = w.create("PlayerTeam", &matchObject->transform());
    eng::GameObject& enemyTeam = w.create("EnemyTeam", &matchObject->transform());
    for (int i = 0; i < TDMManager::kSideSize; ++i) {
      TDMPlayerInfo& mine = w.create(fmt::format("P{}", i), &playerTeam.transform()).addComponent<TDMPlayerInfo>();
      // The record's index equals its place in the list, so mine(i) and theirs(i) give the record
      // whose index is i.
      mine.index = i;
      match->playerTeamInfoList.emplace_back(&mine);
      TDMPlayerInfo& theirs = w.create(fmt::format("E{}", i), &enemyTeam.transform()).addComponent<TDMPlayerInfo>();
      theirs.index = i;
      match->enemyTeamInfoList.emplace_back(&theirs);
      match->playersLevelNumbers.emplace_back(&w.create(fmt::format("Level P{}", i)).addComponent<eng::Text>());
      match->enemiesLevelNumbers.emplace_back(&w.create(fmt::format("Level E{}", i)).addComponent<eng::Text>());
      match->myNames.emplace_back(&w.create(fmt::format("Stats Name {}", i)).addComponent<eng::Text>());
      match->teammateHealthsInHud.emplace_back(&w.create(fmt::format("Health {}", i)).addComponent<eng::Image>());
    }
    countDown = &w.create("Pre Play Count Down", &matchObject->transform());
    countDown->setActive(false);
    match->PrePlayCountDown = countDown;
    match->victoryImage = &w.create("Victory", &matchObject->transform());
    match->defeatImage = &w.create("Defeat", &matchObject->transform());
    match->victoryImage->setActive(false);
    match->defeatImage->setActive(false);
    match->mvpName = &w.create("MVP Name").addComponent<eng::Text>();
    match->mvpLvlText = &w.create("MVP Level").addComponent<eng::Text>();
    match->playerKillsScore = &w.create("Score").addComponent<eng::Text>();
    match->playerKillsFillImage = &w.create("Score Fill").addComponent<eng::Image>();
    match->whwGrid = &w.create("Kill Feed").transform();
  }
  ~TdmFixture() { resetTdmStatics(); }

  /// Switches the manager on: it wakes and starts next frame.
  void start() {
    matchObject->setActive(true);
    h.frames(1);
  }

  // There is no range check here or in theirs(): i must be from 0 to kSideSize - 1, and the
  // records belong to the world.
  TDMPlayerInfo& mine(int i) { return *match->playerTeamInfoList[static_cast<size_t>(i)]; }
  TDMPlayerInfo& theirs(int i) { return *match->enemyTeamInfoList[static_cast<size_t>(i)]; }

  /// Index (0 = nearest the player) of the spawn point at `p`, -1 if none.
  int pointAt(eng::Vec3 p) const {
    // Only a position within a millimetre of a point counts, so this works for an object that has
    // just been placed; one that has walked off gives -1.
    for (size_t i = 0; i < points.size(); ++i)
      if (glm::distance(points[i]->position(), p) < 1e-3f) return static_cast<int>(i);
    return -1;
  }

  std::vector<eng::GameObject*> spawned(const char* templ) {
    std::vector<eng::GameObject*> out;
    for (TdmInfoContainer* link : h.world().findObjectsOfType<TdmInfoContainer>(true))
      if (link->gameObject().name != "FPS Player" && link->gameObject().getComponent<TdmInfoContainer>() &&
          link->gameObject().tag == (std::string(templ) == kMate ? "Player" : "Untagged"))
        out.push_back(&link->gameObject());
    return out;
  }
};

}  // namespace tdm_test
