#pragma once
// A soldier's grenade: thrown at a point on a 45-degree arc ("SetTarget"
// with the point), it explodes timeTilExplode seconds later; its first
// collision, from timeUntilWarningCanBeGiven seconds after the throw, warns
// every combatant within warningRadius that can see it to run.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"

namespace eng {
class Rigidbody;
}

namespace Marlowen {

class GrenadeScript : public eng::Behaviour {
 public:
  GrenadeScript();

  float timeTilExplode = 3.0f;
  /// Template of the explosion.
  std::string explosion;
  eng::Vec3 target{0};
  /// Squared at the first warning.
  float warningRadius = 7.0f;
  float timeUntilWarningCanBeGiven = 1.0f;
  bool hasTarget = false;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  bool warned = false;
  bool canBeWarnedYet = false;
  eng::Handle<eng::Rigidbody> myRigidBody;
  float runAwayBuffer = 3.0f;

  void awake() override;
  void onCollisionEnter(const eng::Collision& collision) override;

  void SetTarget(eng::Vec3 pos);
  /// Flight time of a 45-degree throw over horizontal distance `d` to a
  /// point `h` higher; never zero.
  static float FlightTime(float d, float h, float gravityY);

 private:
  eng::Routine Fuse();
  eng::Routine WarningDelay();
  void Warn();
};

}  // namespace Marlowen
