#pragma once
// The animated kill camera's shake: from its start until the bullet hits,
// one shake of the scene's camera-shake component every 0.15 s of real
// time, strong once the bullet travels at full speed, weak before.
//
// Routine "CameraSpeedShake".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/CameraShake.h"

class CameraShaking : public eng::Behaviour {
 public:
  /// The bullet has hit.
  static inline bool hitAI = false;
  /// The bullet travels at full speed: the strong shake.
  static inline bool fullSpeedTravel = false;

  /// The shaker; the scene's first one when not set.
  eng::Handle<eng::CameraShake> shaker;

  static eng::ShakePreset strongShake();
  static eng::ShakePreset weakShake();

  CameraShaking();
  /// A fresh run: the statics of an earlier one are cleared.
  void start() override;
  eng::Routine CameraSpeedShake();
};
