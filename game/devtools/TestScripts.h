#pragma once
// Small test scripts and leftover components a scene may carry: none of them
// is used by a game mode or the menus, and none touches stored data.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class Renderer;
class Text;
class Transform;
struct Collision;
}  // namespace eng

/// Logs a small string map when it starts.
class DictionaryTest : public eng::Behaviour {
 public:
  void start() override;
};

/// Logs its object's name when it is disabled.
class Debug1 : public eng::Behaviour {
 public:
  void onDisable() override;
};

/// "disableIt0987654321" hides its own object.
class TestScriptForLoading : public eng::Behaviour {
 public:
  TestScriptForLoading();
};

/// Off inside a trigger tagged "forwardTrigger"; nothing reads it.
class TriggerHandler : public eng::Behaviour {
 public:
  static inline bool allowRotation = true;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
};

/// Breaks into its fractured template.
class Fracture : public eng::Behaviour {
 public:
  std::string fractured;
  Fracture();
  void FractureObject();
};

/// Space breaks the next asteroid; the I key held shows the big one.
class ExampleFracture : public eng::Behaviour {
 public:
  std::vector<eng::Handle<eng::GameObject>> asteroids;
  eng::Handle<eng::GameObject> chonker;
  int counter = 0;
  void update() override;
};

/// Space places a bullet at the spawn point.
class GunNew : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> spawnPoint;
  std::string bullet;
  void update() override;
  void Fire();
};

/// Swaps an unbroken column for its broken one (on Space).
class ColumnBreakScript : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> unbrokenColumn, brokenColumn;
  bool isBroken = false;
  void start() override;
  void update() override;
  void BreakColumn();
};

/// What a "Damaging" object deals to a breakable column.
class DamageOutputScript : public eng::Behaviour {
 public:
  float DamageOutput = 0.0f;
};

/// A column worn down by "Damaging" triggers; at 0 it falls as a body.
class ColumnVariableBreakScript : public eng::Behaviour {
 public:
  float healthPoints = 100.0f;
  void onTriggerEnter(eng::Collider& other) override;
};

/// Turns toward its enemy when one is set; the enemy is cleared each frame.
class Hit_Effect_Detection : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> Sphere;
  eng::Handle<eng::Transform> Enemy;
  Hit_Effect_Detection();
  void hitEffect(eng::Transform* enemy);
  void update() override;
};

/// Counts shots at its fire rate while "Fire1" or its button is held.
class Example : public eng::Behaviour {
 public:
  eng::Handle<eng::GameObject> projectile;
  float fireRate = 0.5f;
  float nextFire = 0.0f;
  bool firebutton = false;
  eng::Handle<eng::Text> fireCountText;
  int fireCount = 0;
  Example();
  void update() override;
  void setfireButton(bool on) { firebutton = on; }
  void resetButton();
};

/// Logs each frame whether its renderer is visible.
class IsVisible : public eng::Behaviour {
 public:
  eng::Handle<eng::Renderer> m_Renderer;
  void start() override;
  void update() override;
};

class collisionTest : public eng::Behaviour {
 public:
  void start() override;
  void onCollisionEnter(const eng::Collision& collision) override;
};

class collisionTest1 : public eng::Behaviour {
 public:
  void onCollisionEnter(const eng::Collision& collision) override;
};

/// Turns about z toward its target as seen from the crosshair.
class DamageIndicatorTest : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target, crosshair;
  void update() override;
};
