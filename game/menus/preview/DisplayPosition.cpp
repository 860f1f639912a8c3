/*
 * Derives the card's scale from its world x each frame, then the model's yaw and scale from the
 * same values.
 */
#include "game/menus/preview/DisplayPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void DisplayPosition::update() {
  const float x = transform().position().x;
  const int r = eng::math::roundToInt(std::abs(x - centerPosition));
  // At 100 units the scale is 0.875; the cap at 200 stops it at 0.75.
  const float s = 1.0f - static_cast<float>(std::min(r, 200)) / 800.0f;
  transform().setLocalScale({s, s, s});
  if (eng::GameObject* model = gun.get()) {
    model->transform().setLocalEulerAngles({0, static_cast<float>(addition) - 3.0f * x, 0});
    const float m = 150.0f * s + 700.0f;
    model->transform().setLocalScale({m, m, m});
  }
}
