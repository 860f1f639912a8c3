#pragma once
// The small scripts on the boss scene's helicopters, vehicles and props.
//
//   tiremove       spins its object about its own axes (a falling fire
//                  helicopter switches it on)
//   lookAt         keeps its object turned toward Enemy_Wapon
//   HealthBar      keeps a world-space health bar facing the camera
//   detachParant   when switched on, makes its object a root object
//   RemoveParant   when switched on, detaches its object and destroys the
//                  former parent
//
// GroundCheck, Delegates, Arrowpointing, ObjectSpawner and Vehicleinstantiate
// sit on scene objects and have no behaviour.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class tiremove : public eng::Behaviour {
 public:
  /// Degrees per second about each axis switched on.
  float Speed = 0.0f;
  bool rotateX = false, rotateY = false, rotateZ = false;
  void update() override;
};

class lookAt : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> Enemy_Wapon;
  void update() override;
};

class HealthBar : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> cam;
  void update() override;
};

class detachParant : public eng::Behaviour {
 public:
  void onEnable() override;
};

class RemoveParant : public eng::Behaviour {
 public:
  /// The former parent, remembered when it is switched on.
  eng::Handle<eng::GameObject> EmptyObj;
  void onEnable() override;
};

class GroundCheck : public eng::Behaviour {};
class Delegates : public eng::Behaviour {};
class Arrowpointing : public eng::Behaviour {};
class ObjectSpawner : public eng::Behaviour {};
class Vehicleinstantiate : public eng::Behaviour {};
