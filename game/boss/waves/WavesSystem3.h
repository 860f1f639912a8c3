#pragma once
// The fixed wave script of one boss set-up: helicopters with soldiers, a
// drop helicopter and the big helicopter that brings a truck; waves 1 and 2
// timed in game time. It puts the player area at its point when it starts
// and shows the counters. Kills reach it from boss ships, drop helicopters,
// helicopters with soldiers, mini tanks and tanks from helicopters only.
//
// Named methods: "abc", "truck", "parashot", "EnemyFromShip" (a point),
// "vehiclespawnjeep0", "vehiclespawnjeep1", "vehiclespawnBossship",
// "vehiclespawnMiniTank".

#include <string>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem3 : public CountedWaveScript {
 public:
  /// The script of the running scene; read by the drop helicopter.
  static inline eng::Handle<WavesSystem3> instance;

  eng::Handle<eng::Transform> playerPoint1, playerArea;
  /// The unit of the `abc` drop and of the `truck` unload (kind 2 when created).
  std::string HeliCharacterPrefab, JeepCharacter;
  eng::Handle<eng::Transform> HeliCharacterSpawn, HeliCharacterSpawnParashot, JeepCharacterSpawn;
  /// The unit `EnemyFromShip` lands, and its point.
  std::string ShipCharacterPrefab;
  eng::Handle<eng::Transform> ShipCharacterSpawn;
  eng::Handle<eng::Transform> Player;
  eng::Handle<eng::Transform> Jeepspawnpoint, Jeepspawnpoint1, Jeepspawnpoint2, Jeepspawnpoint3;

  WavesSystem3();
  void awake() override;

  std::string_view directorName() const override { return "WavesSystem3"; }
  eng::Transform* playerAim() const override { return Player.get(); }

  /// Six soldiers 0.9 s apart, each given the player and switched on.
  void abc(eng::Transform* helispawn);
  /// Six soldiers 0.5 s apart.
  void truck(eng::Transform* JeepSpawn);
  /// Four paratroopers 0.9 s apart, given the player before they show.
  void parashot(eng::Transform* helispawn);
  /// Four ship soldiers at once at the point.
  void EnemyFromShip(eng::Transform* shipspawn);
  void vehiclespawnjeep0();
  void vehiclespawnjeep1();
  void vehiclespawnBossship();
  void vehiclespawnMiniTank();

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;

 protected:
  void beforeFirstWave() override { placePlayerArea(playerPoint1, playerArea); }
};
