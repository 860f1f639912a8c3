#pragma once
// A light: its kind, colour, intensity, reach and shadows. Nothing is lit;
// scripts switch lights and read them back.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
 public:
  LightType type = LightType::Point;
  Vec4 color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 10.0f;      ///< metres, point and spot lights
  float spotAngle = 30.0f;  ///< degrees, full cone
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  unsigned cullingMask = ~0u;
};

}  // namespace eng
