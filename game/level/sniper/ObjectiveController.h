#pragma once
// The active sniper objective. For now it holds the static instance, the
// briefing object the player's damage checks and the carrier settings the
// look reads; the class grows with the sniper objectives.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class ObjectiveController : public eng::Behaviour {
 public:
  static inline eng::Handle<ObjectiveController> instance;
  /// Shown while the objective's pre-game briefing plays; the player takes
  /// no damage meanwhile.
  eng::Handle<eng::GameObject> preGamePlayAnimation;
  /// The player rides a moving carrier (a helicopter); the look re-bases
  /// on the carrier's start pose when it turns too far.
  bool attachControlWithOtherMovingObject = false;
  eng::Handle<eng::Transform> playerInitPositionAndRotation;
  /// The kill camera of this objective shows a helicopter with its bullet.
  bool showHeliWithActionBullet = false;
  /// Scene objects hidden while the kill camera runs; with a status update
  /// and a control parent, the control parent's parent is hidden instead and
  /// the camera path above it stops.
  eng::Handle<eng::GameObject> extraObjects;
  bool hasStatusUpdate = false;
  eng::Handle<eng::Transform> controlParent;
};
