#pragma once
// The animated offsets of the first-person view: the camera-and-weapon
// animator's clips ("Idle", "Walking", "Sprinting") write them, the view
// code scales them by the bob amounts of the current stance and the weapon
// roll reads them.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CamAndWeapAnims : public eng::Behaviour {
 public:
  eng::Vec3 camPosAnim{0};
  /// Degrees.
  eng::Vec3 camAngleAnim{0};
  eng::Vec3 weapPosAnim{0};
  /// Degrees.
  eng::Vec3 weapAngleAnim{0};
};
