#pragma once
// The boss-mode aim assist, and TankAimAssist, a target probe with the same
// sphere cast whose results nothing reads. The assist pulls the look toward
// the enemy under the crosshair: the nearer the aim already is, the weaker
// the pull.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class MyCamera;

class AutoAimAssist1 : public eng::Behaviour {
 public:
  /// Largest direction offset that still pulls the look.
  float MaxVectorOffset = 7.0f;
  eng::Handle<eng::GameObject> currentHitObject;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  eng::Vec3 origin{0}, direction{0, 0, 1};
  float currentHitDistance = 0.0f;
  float maxDistance = 8.0f;
  float sphereRadius = 2.0f;
  eng::Handle<eng::Transform> mainCamera;
  eng::Handle<MyCamera> smoothMouseLook;
  bool updateAim = true;

  void update() override;

  /// The object whose position the pull aims at for a hit on `hit`: the
  /// first child of its topmost parent, or the hit object itself when that
  /// parent has no child.
  static eng::GameObject& aimObjectFor(eng::GameObject& hit);
};

class TankAimAssist : public eng::Behaviour {
 public:
  float MaxVectorOffset = 7.0f;
  eng::Handle<eng::GameObject> currentHitObject;
  eng::LayerMask layerMask = eng::kDefaultRaycastLayers;
  eng::Vec3 origin{0}, direction{0, 0, 1};
  float currentHitDistance = 0.0f;
  float maxDistance = 8.0f;
  float sphereRadius = 2.0f;
  eng::Handle<eng::Transform> mainCamera;
  bool updateAim = true;

  void update() override;
};
