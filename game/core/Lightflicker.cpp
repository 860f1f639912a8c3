/*
 * The noise row is drawn once at start and game time moves along it, so lights with different rows
 * flicker out of step.
 */
#include "game/core/Lightflicker.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

void Lightflicker::start() {
  randomintensity = eng::Random::range(0.0f, 6.0f);
  if (!mylight) mylight = getComponent<eng::Light>();
}

void Lightflicker::update() {
  eng::Light* light = mylight.get();
  if (!light) return;
  const float noise = eng::math::clamp(eng::math::perlinNoise(randomintensity, eng::Time::time()), 0.0f, 1.0f);
  // With the default limits, noise 0.25 gives 0.5 + 0.25 × 2 = 1.
  light->intensity = minFlickerIntensity + noise * (maxFlickerIntensity - minFlickerIntensity);
}
