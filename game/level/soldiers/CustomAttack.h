#pragma once
// Team-deathmatch soldiers that head for the opposing team's spawn: when
// created, one spawn point of four is drawn for all of them (the static
// targetIndex) and becomes the brain's key transform; the scene-bound
// "startSprinting" sets the sprint 3 s later. The spawn points are the
// match's enemy spawn points, handed over by the scene.
//
// Routine "startSprinting".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class AnimationScript;
class BaseScript;

class CustomAttack : public eng::Behaviour {
 public:
  static inline int targetIndex = 0;
  eng::Handle<BaseScript> bs;
  eng::Handle<AnimationScript> animS;
  /// The match's four enemy spawn points.
  std::vector<eng::Handle<eng::Transform>> spawnPoints;

  CustomAttack();
  void awake() override;
  eng::Routine startSprinting();
};

}  // namespace Marlowen
