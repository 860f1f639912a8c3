#pragma once
// The fixed wave script of one boss set-up: drop helicopters, armed jeeps,
// a boss ship and a troop truck, each wave spawned at once. It puts the
// player area at its point when it starts and shows the counters.
// Kills reach it from drop helicopters, helicopters with soldiers, mini
// tanks and tanks from helicopters only.
//
// Named methods: "abc" and "truck" (a point), "vehiclespawnjeep",
// "vehiclespawnjeep1", "vehiclespawnBossship", "vehiclespawn", "heliSpawn".

#include <string>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem1 : public CountedWaveScript {
 public:
  /// Set when the script is created; not read.
  static inline eng::Handle<WavesSystem1> instance;

  eng::Handle<eng::Transform> playerPoint1, playerArea;
  /// The running drop's and unload's points.
  eng::Handle<eng::Transform> HeliCharacterSpawn, JeepCharacterSpawn;
  eng::Handle<eng::Transform> player;
  eng::Handle<eng::Transform> Jeepspawnpoint, Jeepspawnpoint1, Vehiclespawnpoint;
  /// Kind 2 when created; not read.
  std::string CharacterPrefab;

  WavesSystem1();
  void awake() override;

  std::string_view directorName() const override { return "WavesSystem1"; }
  eng::Transform* playerAim() const override { return player.get(); }

  /// Five paratroopers 0.9 s apart at the helicopter's drop point.
  void abc(eng::Transform* helispawn);
  /// Six foot soldiers 0.3 s apart at the unload point.
  void truck(eng::Transform* JeepSpawn);
  void vehiclespawnjeep();
  void vehiclespawnjeep1();
  void vehiclespawnBossship();
  void vehiclespawn();
  void heliSpawn();

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;

 protected:
  void beforeFirstWave() override { placePlayerArea(playerPoint1, playerArea); }
};
