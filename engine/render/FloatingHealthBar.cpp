/*
 * Keeps a bar placed over its target and records whether it should be drawn and where it falls on
 * the screen. Enabling registers the bar with RenderSystem, follow() recomputes position, facing
 * and readouts, and disabling clears both flags.
 */
#include "engine/render/FloatingHealthBar.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void FloatingHealthBar::onEnable() { world().system<RenderSystem>().healthBars.add(this); }

void FloatingHealthBar::onDisable() {
  world().system<RenderSystem>().healthBars.remove(this);
  shown_ = onScreen_ = false;
}

void FloatingHealthBar::setValue(float v) { value_ = math::clamp01(v); }

void FloatingHealthBar::follow() {
  Transform* t = target.get();
  if (!t) {
    // A bar whose target is gone shows nothing.
    shown_ = onScreen_ = false;
    return;
  }
  const Vec3 at = t->position() + offset;
  transform().setPosition(at);
  Camera* cam = camera.get();
  if (!cam) cam = Camera::main();
  // Cleared first, so that with no camera at all the bar counts as off screen; screenPoint_ then
  // keeps its previous value.
  onScreen_ = false;
  if (cam) {
    if (faceCamera) transform().setRotation(cam->transform().rotation());
    screenPoint_ = cam->worldToScreenPoint(at);
    const Vec3 v = cam->worldToViewportPoint(at);
    onScreen_ = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
  }
  shown_ = !(hideWhenFull && value_ >= 1.0f);
}

}  // namespace eng
