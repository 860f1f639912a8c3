/*
 * Shakes a transform by adding decaying noise to its local pose. Each running shake carries its
 * own fade level, fade direction and noise position; apply() advances them all, sums their offsets
 * and writes the result over the rest pose it has just read. restore() must come before the next
 * apply(), or the shaken pose would be taken as the new rest and the transform would drift.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// The values are magnitude, roughness, fade-in, fade-out, position influence and rotation
// influence, in that order.
ShakePreset ShakePreset::bump() { return {2.5f, 4.0f, 0.1f, 0.75f, {0.15f, 0.15f, 0.15f}, {1.0f, 1.0f, 1.0f}}; }
ShakePreset ShakePreset::explosion() { return {5.0f, 10.0f, 0.0f, 1.5f, {0.25f, 0.25f, 0.25f}, {4.0f, 1.0f, 1.0f}}; }
// No position influence, so this one only rotates.
ShakePreset ShakePreset::handheld() { return {1.0f, 0.25f, 5.0f, 10.0f, {0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.5f}}; }
ShakePreset ShakePreset::earthquake() { return {0.6f, 3.5f, 2.0f, 10.0f, {0.25f, 0.25f, 0.25f}, {1.0f, 1.0f, 4.0f}}; }
ShakePreset ShakePreset::vibration() { return {0.4f, 20.0f, 2.0f, 2.0f, {0.0f, 0.15f, 0.0f}, {1.25f, 0.0f, 4.0f}}; }

CameraShake* CameraShake::instance() {
  for (CameraShake* s : RenderSystem::get().shakes.live())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

bool CameraShake::once(const ShakePreset& preset) {
  CameraShake* s = instance();
  if (!s) return false;
  s->shakeOnce(preset);
  return true;
}

void CameraShake::awake() {
  random_.reseed(randomSeed ? randomSeed : world().system<RenderSystem>().nextSeed());
}

void CameraShake::onEnable() { world().system<RenderSystem>().shakes.add(this); }

void CameraShake::onDisable() {
  // A switched-off shaker leaves its camera at rest and forgets its shakes.
  restore();
  shakes_.clear();
  posOffset_ = rotOffset_ = Vec3(0);
  world().system<RenderSystem>().shakes.remove(this);
}

Transform& CameraShake::shaken() const {
  Transform* t = target.get();
  return t ? *t : transform();
}

int CameraShake::add(const ShakePreset& preset, bool sustain) {
  // The random start in the noise field keeps shakes that begin together from moving in step.
  Shake s{nextId_++, preset, sustain, 0.0f, +1, preset.fadeOut, random_.range(0.0f, 1000.0f)};
  // Without a fade-in the shake starts at full strength and goes straight to holding or fading
  // out, which leaves no division by zero for apply().
  if (preset.fadeIn <= 0.0f) {
    s.fade = 1.0f;
    s.direction = sustain ? 0 : -1;
  }
  shakes_.push_back(s);
  return s.id;
}

int CameraShake::shakeOnce(const ShakePreset& preset) { return add(preset, false); }

int CameraShake::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
  ShakePreset p;
  p.magnitude = magnitude;
  p.roughness = roughness;
  p.fadeIn = fadeIn;
  p.fadeOut = fadeOut;
  return add(p, false);
}

int CameraShake::startShake(const ShakePreset& preset) { return add(preset, true); }

// The fade runs down from its present level at a rate of 1/fadeOut. A shake at 0.5 stopped with 2
// s is gone after 1 s, and with 0 it ends in the next apply(). An unknown id does nothing.
void CameraShake::stopShake(int id, float fadeOut) {
  for (Shake& s : shakes_)
    if (s.id == id) {
      s.direction = -1;
      s.sustain = false;
      if (fadeOut >= 0.0f) s.fadeOutTime = fadeOut;
    }
}

void CameraShake::stopAll(float fadeOut) {
  for (Shake& s : shakes_) stopShake(s.id, fadeOut);
}

void CameraShake::restore() {
  if (!applied_) return;
  applied_ = false;
  // Uses the transform that received the offset, which need not be the current target if that was
  // changed since.
  if (Transform* t = appliedTo_.get()) {
    t->setLocalPosition(restPos_);
    t->setLocalRotation(restRot_);
  }
}

void CameraShake::apply(float dt) {
  posOffset_ = rotOffset_ = Vec3(0);
  if (shakes_.empty()) return;
  for (Shake& s : shakes_) {
    if (s.direction > 0) {
      s.fade = s.preset.fadeIn > 0.0f ? s.fade + dt / s.preset.fadeIn : 1.0f;
      if (s.fade >= 1.0f) {
        s.fade = 1.0f;
        s.direction = s.sustain ? 0 : -1;
      }
    } else if (s.direction < 0) {
      s.fade = s.fadeOutTime > 0.0f ? s.fade - dt / s.fadeOutTime : 0.0f;
    }
    if (s.fade <= 0.0f) continue;
    // The noise position advances more slowly as the shake weakens, so the motion calms down as
    // well as shrinking.
    s.tick += dt * s.preset.roughness * s.fade;
    const Vec3 noise{math::perlinNoise(s.tick, 0.0f) - 0.5f, math::perlinNoise(0.0f, s.tick) - 0.5f,
                     math::perlinNoise(s.tick, s.tick) - 0.5f};
    // Noise in 0..1 becomes -1..1 before scaling. For a sample of 0.75, magnitude 5 and full fade
    // this gives 2.5, and a position influence of 0.25 turns that into 0.625.
    const Vec3 amount = noise * 2.0f * s.preset.magnitude * s.fade;
    posOffset_ += amount * s.preset.positionInfluence;
    rotOffset_ += amount * s.preset.rotationInfluence;
  }
  // The direction is tested too, so that a new shake still at fade 0, as after a step with dt 0,
  // is not removed.
  std::erase_if(shakes_, [](const Shake& s) { return s.fade <= 0.0f && s.direction < 0; });
  if (shakes_.empty()) {
    posOffset_ = rotOffset_ = Vec3(0);
    return;
  }
  Transform& t = shaken();
  restPos_ = t.localPosition();
  restRot_ = t.localRotation();
  t.setLocalPosition(restPos_ + posOffset_);
  t.setLocalRotation(restRot_ * math::euler(rotOffset_));
  appliedTo_.reset(&t);
  applied_ = true;
}

}  // namespace eng
