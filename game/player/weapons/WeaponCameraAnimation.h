#pragma once
// Widens or narrows the weapon camera's orthographic view by an animated
// amount: while active, the size is the one found on activation plus
// `multiplier`; the found size is restored on deactivation.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
}

class WeaponCameraAnimation : public eng::Behaviour {
 public:
  /// Written by an animation.
  float multiplier = 0.0f;
  float initialCameraOrthoSize = 0.0f;
  eng::Handle<eng::Camera> weaponCamera;

  void onEnable() override;
  void lateUpdate() override;
  void onDisable() override;
};
