#pragma once
// The helicopters of boss mode: targets with a stepped hit, a wreck and the
// kills they stand for reported once, flying the scene's spline paths.
//
// At marked waypoints a path event (`HeliWayPoit`, `HeliSlow`, `HeliRotate`,
// each naming its waypoint) slows, stops or turns the helicopter or lets it
// drop soldiers through a wave director; `HelliSpeed`, called by name some
// seconds later, sets it back to cruising. A soldier carrier cannot be
// destroyed while it hovers at its drop (from `HeliWayPoit` until
// `HelliSpeed`), and once it has dropped its soldiers (enemiesDrop) it
// reports no kills: they report their own deaths.
//
// Named methods of the three helicopters: "HeliWayPoit", "HeliSlow",
// "HeliRotate" (the waypoint index), "HelliSpeed"; "registerHeliSound".

#include "engine/core/Object.h"
#include "game/boss/enemies/DamageManager.h"

namespace eng {
class AudioSource;
class GameObject;
class Rigidbody;
class Slider;
class SplineMover;
class Transform;
}  // namespace eng

/// The fire helicopter: hit step 1; kills to the live director. At its
/// waypoint it slows to 9 with its fire shown, and after 8 s cruises at 20.
/// When it goes down it stops on its path and falls under gravity with its
/// spinner on, turning half round in 1 s.
class Helli_Fire : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::AudioSource> heliSoundAudio;
  eng::Handle<eng::Slider> healthSlider;
  eng::Handle<eng::GameObject> fire;
  eng::Handle<eng::GameObject> jeep;
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2, damageStep3;
  int enemiesContain = 1;
  /// The spinner (`tiremove`), switched on when it goes down.
  eng::Handle<eng::Behaviour> tiremove;
  /// Its path mover (the one on its object when not set).
  eng::Handle<eng::SplineMover> pathMover;

  Helli_Fire();
  void awake() override;

  /// Hands heliSoundAudio, even an empty one, to the organiser.
  void registerHeliSound();
  void HeliWayPoit(int index);
  void HelliSpeed();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The soldier-dropping helicopter of the live director; dies only while
/// canbeDestroyedNow. Kills to WavesSystem1, WavesSystem5, the live
/// director, WavesSystem3, WavesSystem6 and WavesSystem7.
class Helli_Parashot_Enemy : public VelmontShooting::DamageManager {
 public:
  eng::Handle<eng::AudioSource> heliSoundAudio;
  float rotation = 90.0f;
  /// Where its soldiers drop.
  eng::Handle<eng::Transform> CharacterSpawn;
  eng::Handle<eng::Transform> player;
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2;
  int enemiesContain = 5;
  eng::Handle<eng::GameObject> jeep;
  bool enemiesDrop = false;
  bool canbeDestroyedNow = true;
  eng::Handle<eng::SplineMover> pathMover;

  Helli_Parashot_Enemy();
  /// Takes its target and hit marker from the director the scene holds and
  /// registers its engine sound.
  void awake() override;

  /// Hands heliSoundAudio to the organiser, when it is set.
  void registerHeliSound();
  /// The drop: hovers, and the live director drops its soldiers.
  void HeliWayPoit(int index);
  /// Slows to 5; WavesSystem3, when the scene holds it, drops soldiers.
  void HeliSlow(int index);
  /// A quarter turn to the left in 0.5 s at speed 20.
  void HeliRotate(int index);
  void HelliSpeed();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The helicopter with soldiers of the fixed wave scripts: as the
/// soldier-dropping helicopter, but it drops through every fixed script the
/// scene holds and turns to the right.
class Helli_With_Enemies : public VelmontShooting::DamageManager {
 public:
  float rotation = 90.0f;
  eng::Handle<eng::Transform> CharacterSpawn;
  eng::Handle<eng::Transform> player;
  eng::Handle<eng::GameObject> damageStep1;
  bool isDied = false;
  eng::Handle<eng::GameObject> damageStep2;
  eng::Handle<eng::Slider> healthBar;
  eng::Handle<eng::GameObject> jeep;
  eng::Handle<eng::Rigidbody> Rocket;
  int enemiesContain = 1;
  bool enemiesDrop = false;
  bool canbeDestroyedNow = true;
  eng::Handle<eng::SplineMover> pathMover;

  Helli_With_Enemies();
  void start() override;
  /// The health bar; once its soldiers are dropped it carries none.
  void update() override;

  void HeliWayPoit(int index);
  void HeliSlow(int index);
  void HeliRotate(int index);
  void HelliSpeed();
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};

/// The exploding barrel: hit step 4; it blows 0.9 s after the first hit,
/// hitting every wave soldier within `range` and shaking the camera.
class BarelExplosed : public VelmontShooting::DamageManager {
 public:
  bool isDied = false;
  eng::Handle<eng::GameObject> BarrelFire, Barrier;
  float range = 6.0f;
  /// The wrecked barrel, an object of the scene shown in its place.
  eng::Handle<eng::GameObject> brokenBarrierPrefab;
  void DamageReaction() override;
  void Death() override;
  bool hasDied() const override { return isDied; }
};
