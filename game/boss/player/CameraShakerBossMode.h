#pragma once
// The two boss-mode camera shakers: CameraShakerBossMode, shaken by the
// player gun's shots, and DistroyShaker, shaken by an exploding barrel. A
// shake jitters the transform about its rest position for shakeDuration
// divided by decreaseFactor seconds; a request during a running shake
// neither restarts nor lengthens it.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class BossShaker : public eng::Behaviour {
 public:
  /// Its own transform when not set.
  eng::Handle<eng::Transform> camTransform;
  float shakeDuration = 1.0f;
  float shakeAmount = 1.0f;
  float decreaseFactor = 1.0f;
  /// A shake is running.
  bool shaketrue = false;
  eng::Vec3 originalPos{0};
  float shakedefaultvalue = 0.0f;

  BossShaker();

  void awake() override;
  void onEnable() override;
  void update() override;

  void shakecamera() { shaketrue = true; }
};

class CameraShakerBossMode final : public BossShaker {};

class DistroyShaker final : public BossShaker {};
