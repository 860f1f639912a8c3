/*
 * Drives the weapon camera's view size from a base captured on enable, pausing while an ad
 * displays.
 */
#include "game/player/weapons/WeaponCameraAnimation.h"

#include "engine/render/Camera.h"
#include "game/core/AdsAdopter.h"

void WeaponCameraAnimation::onEnable() {
  if (eng::Camera* cam = weaponCamera.get()) initialCameraOrthoSize = cam->orthographicSize;
}

void WeaponCameraAnimation::lateUpdate() {
  if (AdsAdopter::adDisplaying) return;
  // Adding to the stored base, not the current size, prevents drift: 5 with multiplier -2 stays at
  // 3.
  if (eng::Camera* cam = weaponCamera.get()) cam->orthographicSize = initialCameraOrthoSize + multiplier;
}

void WeaponCameraAnimation::onDisable() {
  if (eng::Camera* cam = weaponCamera.get()) cam->orthographicSize = initialCameraOrthoSize;
}
