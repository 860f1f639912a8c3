#pragma once
// The weapon pivot, which places and sways the weapon model: its aiming
// modes (dead-zone looking and zooming, sway-leading), the aiming transform
// the crosshair follows, and the jump and land animations. The walker reaches
// the animations by name: "PlayJumpAnim", "PlayLandAnim".

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class WeaponPivot : public eng::Behaviour {
 public:
  /// Dead-zone aiming (toggled by "Toggle Deadzone Aiming"); off by default.
  bool deadzoneLooking = false;
  bool deadzoneZooming = false;
  bool swayLeadingMode = false;
  bool swayLeadingFollowCrosshair = true;
  bool noDeadzoneAiming = false;
  float verticalSpeed = 1.0f;
  float horizontalSpeed = 1.0f;
  float swayAmount = 1.0f;
  float neutralSpeed = 1.0f;
  float animSpeed = 1.0f;
  float maxFreeAimFOV = 15.0f;
  /// Animated aim offset (scene or animation data); its x pitches the weapon.
  eng::Vec3 animOffsetTarg{0};
  /// The weapon's aiming transform.
  eng::Handle<eng::Transform> childTransform;
  eng::Handle<eng::Animator> PivotAnimatorComponent;

  WeaponPivot();

  void PlayJumpAnim();
  void PlayLandAnim();
  void ToggleDeadzoneZooming() { deadzoneZooming = !deadzoneZooming; }
  void ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }
};
