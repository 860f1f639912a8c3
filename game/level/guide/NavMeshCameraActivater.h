#pragma once
// A trigger that starts the guide camera once: when the player walks in,
// the player's controls freeze and the guide rig rides from here to the
// target and back (NavMeshCamera).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class NavMeshCamera;

class NavMeshCameraActivater : public eng::Behaviour {
 public:
  eng::Handle<NavMeshCamera> nmc;
  eng::Handle<eng::Transform> target;
  /// A group switched on when the guide starts; may be unset.
  eng::Handle<eng::GameObject> enemies;

  void onTriggerEnter(eng::Collider& other) override;
};
