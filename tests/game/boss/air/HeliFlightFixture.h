#pragma once
// A straight flight for the helicopter tests: a path of waypoints 10 m
// apart along +x at 10 m height, and a helicopter on it with its mover
// (speed 10, facing kept) and the flying component under test. Events are
// bound by the test. Nothing moves until the harness steps.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"

namespace boss_test {

inline eng::SplinePath& straightPath(eng::World& w, int waypoints = 5) {
  eng::SplinePath& path = w.create("Flight Path").addComponent<eng::SplinePath>();
  path.curved = false;
  for (int i = 0; i < waypoints; ++i) path.waypoints.push_back({10.0f * static_cast<float>(i), 10.0f, 0.0f});
  return path;
}

/// A helicopter object with a mover on `path`, switched off until `fly`.
struct Flight {
  eng::GameObject* heli = nullptr;
  eng::SplineMover* mover = nullptr;

  Flight(eng::World& w, eng::SplinePath& path, const char* name = "Helicopter") {
    heli = &w.create(name);
    mover = &heli->addComponent<eng::SplineMover>();
    mover->orientToPath = false;
    mover->speed = 10.0f;
    mover->setPath(&path);
  }
};

}  // namespace boss_test
