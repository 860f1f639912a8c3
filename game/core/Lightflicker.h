#pragma once
// Flickers its light: each frame the intensity is min + clamp(noise, 0, 1) ×
// (max - min), the noise being 2D Perlin noise at (randomintensity, game time).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Light;
}

class Lightflicker : public eng::Behaviour {
 public:
  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;
  /// The light it flickers; its own light when the scene sets none.
  eng::Handle<eng::Light> mylight;
  /// A random row of the noise, drawn from 0 to 6 when it starts.
  float randomintensity = 0.0f;

  void start() override;
  void update() override;
};
