#pragma once
// The fixed wave script of one boss set-up: soldier groups, armed jeeps, a
// drop helicopter, a fire helicopter, a tank and a star jeep, all three
// waves timed in real time but for one game-time wait in wave 2. It shows
// the counters. Kills reach it from boss ships, drop helicopters,
// helicopters with soldiers, star jeeps and mini tanks only.
//
// Named methods: "abc", "truck", "parashot" (a point).

#include <string>
#include <vector>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem5 : public CountedWaveScript {
 public:
  /// The script of the running scene; read by the star jeep.
  static inline eng::Handle<WavesSystem5> instance;

  std::vector<eng::Handle<eng::Transform>> CharacterSpawn;
  /// Kind 2 once the script has started; the soldier its star jeep drops.
  std::string CharacterPrefab;
  eng::Handle<eng::Transform> HeliCharacterSpawn, HeliCharacterSpawnParashot;
  eng::Handle<eng::Transform> JeepAISpawn, JeepAI2Spawn, JeepCharacterSpawn;
  /// Shown in wave 1.
  eng::Handle<eng::GameObject> plain;
  eng::Handle<eng::Transform> Player;
  /// Shown in wave 3.
  eng::Handle<eng::GameObject> bossimg;

  WavesSystem5();
  void awake() override;

  std::string_view directorName() const override { return "WavesSystem5"; }
  eng::Transform* playerAim() const override { return Player.get(); }

  void abc(eng::Transform* helispawn);
  void truck(eng::Transform* JeepSpawn);
  void parashot(eng::Transform* helispawn);

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;

 protected:
  void afterFirstWave() override { CharacterPrefab = templateOf(ScriptableObj::FootSoldier); }
};
