#pragma once
// The persistent holder of the gameplay template (player rig, HUD and level
// hub) and of the team-deathmatch template. The first live holder survives
// scene loads; a copy made while it lives destroys its own object when it
// wakes, before anything on it runs. Levels destroy the holder when they are
// left, so that the next scene's copy takes over.
//
// The gameplay template is held by name: a level's copy is built from it,
// with its root off so that it wakes when the level switches it on. A change
// made to the held template is a flag here, applied to every copy made
// after it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DontDest : public eng::Behaviour {
 public:
  /// The live holder; empty once its object is destroyed.
  static inline eng::Handle<DontDest> _Instance;

  eng::Handle<eng::GameObject> gamePlayData;
  eng::Handle<eng::GameObject> tdmManagerGameObject;
  /// The template the gameplay copies are built from.
  std::string gamePlayDataTemplate;
  /// The template the team-deathmatch managers are built from; empty when
  /// the build has none.
  std::string tdmManagerTemplate;
  /// The touch-controls rig of the held template is off (boss levels).
  bool gamePlayTouchControlsOff = false;

  void awake() override;

  /// A fresh copy of the gameplay template, with the held template's
  /// changes applied; null (and a logged error) when it cannot be built.
  eng::GameObject* instantiateGamePlayData(eng::Transform* parent = nullptr) const;
  /// A fresh copy of the team-deathmatch template at the held template's
  /// pose, its root off; null while the holder holds none.
  eng::GameObject* instantiateTdmManager() const;
};
