#pragma once
// A developer's placement utility for a scene: after the first 0.2 s of a
// level the Insert key puts the player, the camera and the weapon at
// `movePos` (its pitch and yaw too), the Delete key hands the main camera
// over to the cinema camera object, and the End key does both. Each first
// cancels what the player is doing.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/player/body/PlayerRigLinks.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class MovePlayerAndCamera : public eng::Behaviour {
 public:
  /// Where Insert and End put the player (scene data).
  eng::Handle<eng::Transform> movePos;
  /// The object the main camera is handed to by Delete and End (scene data).
  eng::Handle<eng::GameObject> cinemaCamera;

  void start() override;
  void update() override;

  /// Stops the player's timed sequences and clears its jump, landing,
  /// stance and grenade states and its velocity.
  void CancelPlayerActions();
  /// Puts the player, camera and weapon at movePos.
  void MovePlayer();
  /// Hands the main camera to the cinema camera object.
  void ReleaseCamera();

 private:
  PlayerRigLinks rig_;
  float startTime_ = 0.0f;
};
