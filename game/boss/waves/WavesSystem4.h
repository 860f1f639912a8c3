#pragma once
// The fixed wave script of one boss set-up: soldier groups, armed jeeps, a
// drop helicopter, a star jeep, the boss and a tank; waves 1 and 2 timed in
// real time. Its wave vehicles spawn at the current unload point
// (JeepCharacterSpawn), which a mini tank's unload moves. It shows the
// counters. Kills reach it from boss ships and star jeeps only.
//
// Named methods: "abc", "truck", "parashot", "jeep" (a point),
// "vehiclespawnjeep".

#include <vector>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem4 : public CountedWaveScript {
 public:
  /// The script of the running scene; read by the star jeep.
  static inline eng::Handle<WavesSystem4> instance;

  /// The points of the soldier groups; at least one.
  std::vector<eng::Handle<eng::Transform>> CharacterSpawn;
  eng::Handle<eng::Transform> HeliCharacterSpawn, HeliCharacterSpawnParashot, JeepCharacterSpawn;
  eng::Handle<eng::Transform> PLayer;
  /// Handed to the star jeep.
  eng::Handle<eng::BoxCollider> Box;
  /// Shown when wave 3 starts.
  eng::Handle<eng::GameObject> boss;
  eng::Handle<eng::Transform> Jeepspawnpoint;

  WavesSystem4();
  void awake() override;

  std::string_view directorName() const override { return "WavesSystem4"; }
  eng::Transform* playerAim() const override { return PLayer.get(); }

  /// Six soldiers 0.9 s apart, given the player and the marker.
  void abc(eng::Transform* helispawn);
  /// Logs "jeep" as an error, then six soldiers 0.5 s apart.
  void truck(eng::Transform* JeepSpawn);
  void parashot(eng::Transform* helispawn);
  void jeep(eng::Transform* JeepSpawn);
  /// An armed jeep at Jeepspawnpoint on route 1, its gun not set up.
  void vehiclespawnjeep();

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;
};
