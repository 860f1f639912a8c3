#pragma once
// A small classic level for the waves and the level's end: the hub with its
// counters, result texts and HUD, a spawner with spawn points around the
// player (those past the wall hidden from it), a soldier template that only
// marks where it stood, and the player's body as the probes see it. Tests
// stand in for the soldiers and report their kills to the hub.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/EnableIT.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/waves/EnemySpawner.h"
#include "game/level/waves/PlayerVisibilityCalculator.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/weapons/PlayerWeapons.h"
#include "game/player/weapons/WeaponBehavior.h"
#include "tests/game/level/hub/LevelStatics.h"
#include "tests/support/SimHarness.h"

namespace level_test {

/// Marks a spawned test soldier.
class WaveSoldier : public eng::Behaviour {};

inline constexpr const char* kWaveSoldier = "Wave Soldier";

struct WaveLevel {
  eng::test::SimHarness h;
  AccessibleObjectsHandler* hub = nullptr;
  EnemySpawner* spawner = nullptr;
  FPSPlayer* player = nullptr;
  WeaponBehavior* gun = nullptr;
  eng::Text* kills = nullptr;
  std::vector<eng::Text*> stats;
  std::vector<eng::Text*> failedStats;

  WaveLevel() { resetLevelStatics(); }
  ~WaveLevel() { resetLevelStatics(); }

  /// Spawn points at these positions; the player stands at the origin and a
  /// wall across z = 5 hides every point beyond it.
  void build(int totalSoldiers, const std::vector<eng::Vec3>& points = {{0, 1, -4}, {4, 1, 0}, {-6, 1, 12},
                                                                         {0, 1, 14}, {6, 1, 16}, {0, 1, 20}}) {
    eng::World& w = h.world();
    if (!w.hasTemplate(kWaveSoldier))
      w.defineTemplate(kWaveSoldier, [](eng::World& world) -> eng::GameObject& {
        eng::GameObject& o = world.create(kWaveSoldier);
        o.addComponent<WaveSoldier>();
        return o;
      });
    eng::World::BuildScope scope(w);
    eng::GameObject& rig = w.create("Rig");
    rig.setActive(false);
    player = &w.create("FPS Player", &rig.transform()).addComponent<FPSPlayer>();
    eng::GameObject& inventory = w.create("Weapons", &rig.transform());
    PlayerWeapons* weapons = &inventory.addComponent<PlayerWeapons>();
    gun = &w.create("FN Scar", &inventory.transform()).addComponent<WeaponBehavior>();
    weapons->CurrentWeaponBehaviorComponent = gun;
    // What the probes' rays find of the player.
    eng::GameObject& body = w.create("Player Body");
    body.tag = "Player";
    body.addComponent<eng::BoxCollider>().setSize({0.8f, 2.0f, 0.8f});
    eng::GameObject& wall = w.create("Wall");
    wall.transform().setPosition({0, 1, 5});
    wall.addComponent<eng::BoxCollider>().setSize({40, 4, 0.5f});

    eng::GameObject& level = w.create("LevelsOrganizer");
    spawner = &level.addComponent<EnemySpawner>();
    for (size_t i = 0; i < points.size(); ++i) {
      eng::GameObject& p = w.create("Spawn " + std::to_string(i), &level.transform());
      p.transform().setPosition(points[i]);
      p.addComponent<PlayerVisibilityCalculator>();
      spawner->spawnPoints.emplace_back(&p.transform());
    }

    eng::GameObject& hubObject = w.create("Level Hub");
    hub = &hubObject.addComponent<AccessibleObjectsHandler>();
    hub->playerData.fpsPlayerScript = player;
    hub->playerData.playerWeaponScript = weapons;
    hub->enemySpawner = spawner;
    hub->totalSoldiers = totalSoldiers;
    hub->levelsData.aISoldier = {kWaveSoldier};
    hub->levelsData.soldiersCount.assign(60, 4);
    hub->shouldActivateGameplayRewardPanel = false;
    eng::GameObject& hud = w.create("HUD");
    hub->uIPanels.gameplayUIPanel = &hud.addComponent<eng::CanvasGroup>();
    eng::GameObject& controls = w.create("HUD Controls", &hud.transform());
    eng::GameObject& holder = w.create("HUD Switch", &hud.transform());
    holder.setActive(false);
    holder.addComponent<EnableIT>().target = &controls;
    kills = &w.create("Kills").addComponent<eng::Text>();
    hub->textData.aIDeathCountText = kills;
    for (int i = 0; i < 4; ++i) {
      stats.push_back(&w.create("Stat " + std::to_string(i)).addComponent<eng::Text>());
      failedStats.push_back(&w.create("Failed Stat " + std::to_string(i)).addComponent<eng::Text>());
      hub->textData.statsText.emplace_back(stats.back());
      hub->textData.statsTextLevelFailed.emplace_back(failedStats.back());
    }
  }

  std::vector<WaveSoldier*> soldiers() { return h.world().findObjectsOfType<WaveSoldier>(); }
  eng::World& world() { return h.world(); }

  /// A soldier's kill step, as the soldiers make it.
  void kill(bool headShot = false) {
    AccessibleObjectsHandler::increaseDeathCount();
    hub->DeathCountUpdate(headShot, true, 1);
  }
};

}  // namespace level_test
