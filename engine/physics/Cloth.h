#pragma once
// The settings of a cloth sheet on a skinned mesh (a canopy, a flag). The
// cloth itself is not simulated here: the component keeps what the game
// sets on it (stiffness, damping, the accelerations it feels, the capsules
// it collides with) so that the game's rules about a cloth can be kept and
// checked, and a renderer or a later solver can read them.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class CapsuleCollider;

class Cloth final : public Behaviour {
 public:
  bool useTethers = true;
  bool useGravity = true;
  /// How much of the object's world motion the cloth feels (0 to 1).
  float worldVelocityScale = 0.5f;
  float worldAccelerationScale = 1.0f;
  /// Resistance to stretching and to bending (0 to 1).
  float stretchingStiffness = 1.0f;
  float bendingStiffness = 1.0f;
  float friction = 0.5f;
  /// Motion lost per second (0 to 1).
  float damping = 0.0f;
  /// Solver steps per second.
  float clothSolverFrequency = 120.0f;
  /// A steady acceleration on every vertex, m/s², world axes.
  Vec3 externalAcceleration{0};
  /// The bound of a random acceleration on every vertex, m/s².
  Vec3 randomAcceleration{0};
  /// The capsules the cloth collides with.
  std::vector<Handle<CapsuleCollider>> capsuleColliders;
};

}  // namespace eng
