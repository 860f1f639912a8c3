#pragma once
// The camera rig, on the main camera: it carries the camera (and the look
// object above it) to the player's eye point with the stance height and the
// animated bob, and dips the weapon when the player lands.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class WorldRecenter;

class CameraControl : public eng::Behaviour {
 public:
  /// A jolt of the camera's own rotation (a kick) settles back at this
  /// fraction a second.
  static constexpr float kJoltSettleRate = 6.0f;

  /// The player's weapon parent and the player object.
  eng::Handle<eng::GameObject> weaponObj;
  eng::Handle<eng::GameObject> playerObj;
  /// The current weapon object (kept by the inventory).
  eng::Handle<eng::GameObject> gun;
  /// A camera rotation is in progress; blocks grenade and weapon cycling.
  bool rotating = false;
  /// Third-person distances; 0 in first person.
  float zoomDistance = 0.0f;
  float currentDistance = 0.0f;
  // Weapon landing dip.
  bool landState = false;
  float landStartTime = 0.0f;
  float landTime = 0.5f;   ///< seconds of the dip, down then up
  float landAmt = 0.25f;   ///< depth gained per second of the dip
  float landValue = 0.0f;
  float gunDown = 0.0f;
  /// Game time of the last forced move of the rig.
  float movingTime = 0.0f;
  /// Smoothed stance height above the player's position.
  float dampOrg = 0.0f;
  /// Animated camera angles (degrees), reset by weapon changes and once the
  /// camera animator's state has played 99 %.
  eng::Vec3 CameraAnglesAnim{0};
  eng::Handle<eng::Animator> CameraAnimatorComponent;

  void start() override;
  void update() override;

 private:
  void findLinks();
  void stepLanding(float dt, bool zoomed);

  eng::Handle<FPSRigidBodyWalker> walker_;
  eng::Handle<FPSPlayer> player_;
  eng::Handle<Ironsights> ironsights_;
  eng::Handle<WorldRecenter> recenter_;
  eng::Vec3 followVelocity_{0};
  eng::Vec3 followPosition_{0};
  float heightVelocity_ = 0.0f;
  bool placed_ = false;
  bool airborne_ = false;
  eng::Quat appliedAngles_{1, 0, 0, 0};
};
