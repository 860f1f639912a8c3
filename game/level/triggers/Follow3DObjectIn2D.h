#pragma once
// An on-screen marker (a HUD image) kept over a 3D object: each frame the
// object's position is projected with the player's camera. With renderer1
// set the marker shows only while that renderer is visible; a target behind
// the camera is never shown (its projection would land mirrored on screen).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class RectTransform;
class Renderer;
class Transform;
}  // namespace eng

class Follow3DObjectIn2D : public eng::Behaviour {
 public:
  eng::Handle<eng::Transform> target;
  eng::Vec3 offset{0};
  eng::Handle<eng::Renderer> renderer1;
  eng::Handle<eng::Image> image;
  eng::Handle<eng::RectTransform> rt;

  Follow3DObjectIn2D();
  void start() override;
  void update() override;
  /// Every 2 s of game time hides the marker's first child (started by the scene).
  eng::Routine disablingCheckCoroutine();
};
