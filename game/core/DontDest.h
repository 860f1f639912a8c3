#pragma once
// The persistent holder of the gameplay template (player rig, HUD and level
// hub) and of the team-deathmatch template. The first live holder survives
// scene loads; a copy made while it lives destroys its own object when it
// wakes, before anything on it runs. Levels destroy the holder when they are
// left, so that the next scene's copy takes over.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DontDest : public eng::Behaviour {
 public:
  /// The live holder; empty once its object is destroyed.
  static inline eng::Handle<DontDest> _Instance;

  eng::Handle<eng::GameObject> gamePlayData;
  eng::Handle<eng::GameObject> tdmManagerGameObject;

  void awake() override;
};
