#pragma once
// A point that keeps a gun lying there: when the placed gun is gone, a new
// copy of gunPrefab appears spawnTime seconds later. The first gun is placed
// at once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

class WeaponSpawn : public eng::Behaviour {
 public:
  /// Template name of the gun.
  std::string gunPrefab;
  float spawnTime = 30.0f;
  eng::Handle<eng::GameObject> gunInstance;
  float timeLeft = 0.0f;

  void update() override;

 private:
  void place();
  bool placedOnce_ = false;
};
