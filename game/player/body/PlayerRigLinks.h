#pragma once
// How the world pieces reach the first-person player: through the camera
// rig's player object, found from the main camera when they start.

#include "engine/core/Object.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

class FPSPlayer;
class FPSRigidBodyWalker;
class Footsteps;
class InputControl;

struct PlayerRigLinks {
  eng::Handle<eng::GameObject> playerObj;
  eng::Handle<FPSRigidBodyWalker> walker;
  eng::Handle<FPSPlayer> player;
  eng::Handle<InputControl> input;
  eng::Handle<Footsteps> footsteps;

  /// The rig of the main camera's camera control; empty when there is none.
  static PlayerRigLinks find();
  /// The collider's object is tagged "Player".
  static bool isPlayer(const eng::Collider& other);
};
