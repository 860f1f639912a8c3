#pragma once
// A small boss level for tests: a wave director with a template table of
// plain named objects, the organiser (without the gameplay template: no
// hub, so its hand-overs only set its flags), a cover dispenser and the
// boss index. Nothing starts until start() steps the first frame.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/boss/enemies/KillReports.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/boss/flow/LevelSelection.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"
#include "tests/support/SimHarness.h"

namespace boss_test {

/// A fixed wave script as the enemies see it: it only counts its kills.
class CountingDirector : public WaveDirector {
 public:
  std::string name;
  int kills = 0;
  eng::GameObject* marker = nullptr;
  std::string_view directorName() const override { return name; }
  void RemovedEnemy() override { ++kills; }
  void takeRedcrosshair(eng::GameObject* m) override { marker = m; }
};

inline int logCount(std::string_view text) {
  return static_cast<int>(std::count_if(eng::Log::lines().begin(), eng::Log::lines().end(),
                                        [text](const eng::LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

/// The boss sound list "Boss Sounds": `effects` clips "Effect 0", "Effect
/// 1", ..., one source each, none playing on awake.
inline AudioManagerBossMode& soundTable(eng::World& world, int effects) {
  eng::GameObject& table = world.create("Boss Sounds");
  AudioManagerBossMode& sounds = table.addComponent<AudioManagerBossMode>();
  for (int i = 0; i < effects; ++i) {
    sounds.gameSFX.emplace_back("Effect " + std::to_string(i), 0.5f);
    table.addComponent<eng::AudioSource>().playOnAwake = false;
  }
  return sounds;
}

/// Live objects of that name.
inline int countNamed(eng::World& world, std::string_view name) {
  int n = 0;
  for (const eng::Transform* t : world.findObjectsOfType<eng::Transform>())
    if (t->gameObject().name == name) ++n;
  return n;
}

struct BossLevel {
  eng::test::SimHarness h;
  WavesSystem* director = nullptr;
  BossModeOrganizer* organizer = nullptr;

  explicit BossLevel(int bossIndex) {
    eng::Log::clear();
    LevelSelection::levelNumb = bossIndex;
    eng::World& w = h.world();
    auto table = std::make_shared<ScriptableObj>();
    table->aiVehicles.assign(ScriptableObj::kKinds, std::string());
    for (int kind : {ScriptableObj::FootSoldier, ScriptableObj::RocketSoldier, ScriptableObj::Paratrooper,
                     ScriptableObj::ArmedJeep, ScriptableObj::Tank, ScriptableObj::DropHelicopter,
                     ScriptableObj::FireHelicopter}) {
      const std::string name = "Kind " + std::to_string(kind);
      table->aiVehicles[static_cast<size_t>(kind)] = name;
      w.defineTemplate(name, [name](eng::World& world) -> eng::GameObject& {
        eng::GameObject& o = world.create(name);
        o.setActive(false);
        return o;
      });
    }
    for (const char* name : {"Surprise", "Aircraft"})
      w.defineTemplate(name, [name](eng::World& world) -> eng::GameObject& {
        eng::GameObject& o = world.create(name);
        o.setActive(false);
        return o;
      });
    eng::GameObject& post = w.create("Post");
    organizer = &w.create("Organizer").addComponent<BossModeOrganizer>();
    organizer->playerPositions.assign(6, eng::Handle<eng::Transform>(&post.transform()));
    organizer->playerControlTransform = &w.create("Rig").transform();
    organizer->surpriseHali = "Surprise";
    organizer->parashootAirCraft = "Aircraft";
    organizer->scriptableObj = table;
    director = &w.create("Director").addComponent<WavesSystem>();
    director->scriptableObj = table;
    eng::Transform& at = w.create("Spawn").transform();
    director->characterSpawnpoint = &at;
    director->jeepSpawnPoints = {&at};
    director->tankSpawnPoints = {&at};
    director->AirCraftParashootDropSpawnPoints = {&at};
  }
  ~BossLevel() {
    BossModeOrganizer::bossModePaused = BossModeOrganizer::bossModeStopped = false;
    LevelSelection::levelNumb = 0;
  }

  int count(std::string_view name) { return countNamed(h.world(), name); }
  int countKind(int kind) { return count("Kind " + std::to_string(kind)); }
  void kills(int n) {
    for (int i = 0; i < n; ++i) director->RemovedEnemy();
  }
};

}  // namespace boss_test
