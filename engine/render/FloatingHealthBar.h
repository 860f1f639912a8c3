#pragma once
// A health bar that floats over a target: it follows the target's position
// plus an offset, turns to face the camera, and reports where it sits on the
// screen. Its value is a fraction 0..1.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Camera;
class Transform;

class FloatingHealthBar final : public Behaviour {
 public:
  Handle<Transform> target;
  Vec3 offset{0.0f, 2.0f, 0.0f};  ///< world units above the target
  /// The camera it faces; the main camera when not set.
  Handle<Camera> camera;
  bool faceCamera = true;
  /// Hide the bar while the value is full.
  bool hideWhenFull = false;

  float value() const { return value_; }
  /// Clamped to 0..1.
  void setValue(float v);

  /// Readouts after the last late update.
  bool shown() const { return shown_; }
  bool onScreen() const { return onScreen_; }
  Vec3 screenPoint() const { return screenPoint_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void follow();

  float value_ = 1.0f;
  bool shown_ = false;
  bool onScreen_ = false;
  Vec3 screenPoint_{0};
};

}  // namespace eng
