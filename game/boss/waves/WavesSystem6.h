#pragma once
// The fixed wave script of one boss set-up: large soldier groups, armed
// jeeps and star jeeps; waves 1 and 2 timed in real time. It shows no
// counters. Its table keeps the star jeep at entry 8. Kills reach it from
// boss ships, drop helicopters, helicopters with soldiers, star jeeps,
// mini tanks and tanks from helicopters only.
//
// Named methods: "abc", "truck" (a point).

#include <string>
#include <vector>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem6 : public FixedWaveScript {
 public:
  /// The script of the running scene; read by the star jeep.
  static inline eng::Handle<WavesSystem6> instance;
  /// The entry of its table that holds its star jeep.
  static constexpr int kStarJeepEntry = 8;

  std::vector<eng::Handle<eng::Transform>> CharacterSpawn;
  /// Shown in wave 3.
  eng::Handle<eng::GameObject> BigHelli;
  eng::Handle<eng::Transform> HeliCharacterSpawn, starJeepSpawnpoint, JeepAI2Spawn, JeepCharacterSpawn;
  /// Shown in waves 1 and 2, and in wave 3.
  eng::Handle<eng::GameObject> plain, plain2;
  eng::Handle<eng::Transform> Player;
  eng::Handle<eng::BoxCollider> Box;
  /// Kinds 2 and 3 once the script starts; not read.
  std::string CharacterPrefab, HeliCharacterPrefab;

  WavesSystem6();
  void awake() override;

  std::string_view directorName() const override { return "WavesSystem6"; }
  eng::Transform* playerAim() const override { return Player.get(); }

  /// Six paratroopers 0.9 s apart, each listed among the opponents.
  void abc(eng::Transform* helispawn);
  void truck(eng::Transform* JeepSpawn);

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;

 protected:
  void beforeFirstWave() override;

 private:
  void starJeep(const StarJeep& how);
};
