/*
 * Moves a value towards a goal of 0 or 1 and copies it into a material property. play() and
 * playReverse() only set the goal; step() does the moving and the writing.
 */
#include "engine/render/Dissolve.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Dissolve::onEnable() { world().system<RenderSystem>().dissolves.add(this); }
void Dissolve::onDisable() { world().system<RenderSystem>().dissolves.remove(this); }

void Dissolve::play() {
  goal_ = 1.0f;
  running_ = true;
}

void Dissolve::playReverse() {
  goal_ = 0.0f;
  running_ = true;
}

void Dissolve::setValue(float v) {
  value_ = math::clamp01(v);
  write();
}

void Dissolve::write() {
  Renderer* r = renderer.get();
  if (!r) r = getComponent<Renderer>();
  // A missing renderer or material skips the write, but the run still advances and completes.
  if (!r || materialIndex < 0) return;
  if (Material* m = r->material(static_cast<size_t>(materialIndex))) m->setFloat(property, value_);
}

void Dissolve::step(float dt) {
  if (!running_) return;
  // The rate covers the full 0..1 range, so a run from 0.5 takes half the duration.
  const float rate = duration > 0.0f ? dt / duration : 1.0f;
  value_ = math::moveTowards(value_, goal_, rate);
  write();
  if (value_ == goal_) {
    // Cleared first, so a handler that starts a new run is not undone.
    running_ = false;
    onComplete.invoke();
  }
}

}  // namespace eng
