#pragma once
// Aim assist's choice: each frame, of the registered aim points within the
// direction limit (the cosine AimDirection), the one closest to this
// object's forward becomes LookAtEnemy's enemy. Points register themselves
// when they start; a soldier removes its points when it dies.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class SelectTarget : public eng::Behaviour {
 public:
  /// Registered aim points; points whose objects are gone drop out.
  std::vector<eng::Handle<eng::Transform>> enemies;
  /// The points inside the direction limit and their dot products, rebuilt
  /// on each choice.
  std::vector<eng::Handle<eng::Transform>> enemiesNearToFocus;
  std::vector<float> enemiesAngles;
  /// Smallest dot product of the view direction and the direction to a
  /// point that may be chosen (-1..1; scene data).
  float AimDirection = 0.9f;
  /// Dot product of the last point examined.
  float direction = 0.0f;
  /// Best dot product of the last choice.
  float smallestAngle = 0.0f;
  eng::Handle<eng::Transform> target;

  void start() override;
  void update() override;
};
