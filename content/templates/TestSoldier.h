#pragma once
// A stand-in enemy for trying the classic waves and the level's end without
// the soldiers' AI: it stands where the wave put it, shoots the player a
// fixed amount each second, and falls after a fixed time, reporting its kill
// as a soldier's kill step does. Used by the waves test scene.

#include "engine/core/Behaviour.h"

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kTestSoldierTemplate = "Test Soldier";

class TestSoldier : public eng::Behaviour {
 public:
  /// Game seconds from its spawn to its fall.
  float lifetime = 3.0f;
  /// Damage to the player each second it stands.
  float damagePerSecond = 30.0f;
  /// Its kill counts as a headshot.
  bool headShot = true;

  void update() override;

 private:
  float alive_ = 0.0f;
  int shots_ = 0;
};

/// Sends test soldiers in place of the level's own: it hands them to the
/// level hub as soon as there is one, before the first wave is planned. A
/// scene opened directly plays classic level 1.
class TestSoldierWaves : public eng::Behaviour {
 public:
  void awake() override;
  void update() override;
};

/// Defines the "Test Soldier" template (authored numbers: falls after 3 s,
/// 30 damage a second, headshot kills).
void defineTestSoldierTemplate(eng::World& world);

}  // namespace content
