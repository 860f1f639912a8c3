#pragma once
// The fixed wave script of the stand-alone side mode: troop trucks, armed
// jeeps, soldier groups and a jeep placed in the scene; waves 1 and 3 timed
// in real time. Its finish counts the side mode's level up (the stored
// "LevelNumbers"), shows its own victory panel 4 s of game time later and
// freezes time; the panel's buttons take over. It shows no counters. Kills
// reach it from drop helicopters, helicopters with soldiers, star jeeps and
// mini tanks only.
//
// Named methods: "abc", "truck", "parashot", "jeep" (a point).

#include <string>
#include <vector>

#include "game/boss/waves/FixedWaveScript.h"

class WavesSystem7 : public FixedWaveScript {
 public:
  std::vector<eng::Handle<eng::Transform>> CharacterSpawn;
  /// The jeep placed in the scene, set on its way in wave 2.
  eng::Handle<eng::GameObject> Jeep;
  eng::Handle<eng::Transform> HeliCharacterSpawn, HeliCharacterSpawnParashot, starJeepSpawnpoint;
  /// The victory panel.
  eng::Handle<eng::GameObject> Vectory;
  eng::Handle<eng::Transform> JeepAISpawn, JeepAI2Spawn, JeepCharacterSpawn;
  /// Where the copies of `plain2` appear.
  eng::Handle<eng::Transform> plain;
  std::string plain2;
  eng::Handle<eng::Transform> truckpoint, truckpoint2;
  eng::Handle<eng::Transform> Player;

  WavesSystem7();

  std::string_view directorName() const override { return "WavesSystem7"; }
  eng::Transform* playerAim() const override { return Player.get(); }

  /// Six soldiers 0.9 s apart, each listed among the opponents.
  void abc(eng::Transform* helispawn);
  void truck(eng::Transform* JeepSpawn);
  void parashot(eng::Transform* helispawn);
  /// Logs "jeep" as an error, then six troop trucks 0.5 s apart.
  void jeep(eng::Transform* JeepSpawn);

  eng::Routine Wave1() override;
  eng::Routine Wave2() override;
  eng::Routine Wave3() override;
  eng::Routine Wave4() override;
};
