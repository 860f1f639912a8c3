#pragma once
// The weapon system's explosion pieces: TankExplosion (a sound and a push of
// every body in range, no damage), TankExplosionObject (a sound and
// scattered debris) and FlashLight1 (a flash that fades at a steady rate).
// Each acts anew every time its pooled object is enabled.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace OstrevaneWeaponSystemTank {

class TankExplosion : public eng::Behaviour {
 public:
  int Force = 0;
  int Radius = 0;
  std::vector<eng::AudioClip> Sounds;

  void onEnable() override;
};

class TankExplosionObject : public eng::Behaviour {
 public:
  /// Largest force per axis given to each piece.
  eng::Vec3 Force{0};
  /// Debris template.
  std::string Prefab;
  int Num = 0;
  int Scale = 20;
  std::vector<eng::AudioClip> Sounds;
  float LifeTimeObject = 2.0f;
  bool RandomScale = false;

  void onEnable() override;
};

class FlashLight1 : public eng::Behaviour {
 public:
  /// Intensity lost per second.
  float LightMult = 2.0f;
  float intensityTemp = 0.0f;

  void awake() override;
  void onEnable() override;
  void update() override;
};

/// Plays one clip chosen at random at a world point, on a temporary source.
void playRandomAt(const std::vector<eng::AudioClip>& clips, eng::Vec3 position);

}  // namespace OstrevaneWeaponSystemTank
