#pragma once
// A soldier's bullet: it flies by ray steps along its forward direction and
// hurts what it hits: the first-person player through ApplyDamage (not below
// 1.5 hit points), anything else by the message damageMethodName ("Damage")
// with `damage`. A rocket homes on its target and bursts close to it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace eng {
class Transform;
}

namespace Marlowen {

class BulletScript : public eng::Behaviour {
 public:
  /// The shooter's body (set by the gun).
  eng::Handle<eng::Transform> playerBody;
  std::string damageMethodName = "Damage";
  /// Metres per second.
  float speed = 1000.0f;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  /// Seconds before the bullet removes itself.
  float maxLifeTime = 3.0f;
  float damage = 16.0f;
  float bulletForce = 100.0f;
  /// Effect templates: on a body part (an object tagged hitEffectTag), and
  /// on other surfaces.
  std::string hitEffect;
  float hitEffectDestroyTime = 1.0f;
  std::string hitEffectTag = "HitBox";
  std::string missEffect;
  float missEffectDestroyTime = 1.0f;
  float timeToDestroyAfterHitting = 0.5f;
  eng::RaycastHit hit;
  eng::Handle<eng::Transform> myTransform;
  eng::Quat targetRotation{1, 0, 0, 0};
  eng::Handle<eng::Transform> target;
  float homingTrackingSpeed = 3.0f;
  float minDistToDetonate = 0.5f;
  float minDistToDetonateSqr = 0.0f;
  /// A hit on an object with this tag does nothing.
  std::string friendlyTag;

  void start() override;
  void update() override;

  void SetAsHoming(eng::Transform* t) { target = t; }
  void SetDistToDetonate(float x) { minDistToDetonateSqr = x; }

 private:
  void step();
  eng::Routine ResolveHit(eng::RaycastHit h);
  void spawnEffect(const std::string& templ, eng::Vec3 at, eng::Quat rotation, float life);
  bool hitSomething_ = false;
};

}  // namespace Marlowen
