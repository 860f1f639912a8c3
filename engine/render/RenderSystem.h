#pragma once
// The presentation state of one world: the cameras and effect components
// that are enabled, the render, quality and screen settings, and the
// materials content defines. It advances the time-based effects:
//   beginFrame  camera shakes put their cameras back at rest
//   update      particles, dissolves, spline movers, camera paths, collect effects
//   lateUpdate  trails, camera shakes, floating health bars, the HUD kit
// each on game time, or on real time where the component asks for it.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace eng {

class Camera;
class CameraPathPlayer;
class CameraShake;
class CollectEffect;
class Dissolve;
class FloatingHealthBar;
class HudNavElement;
class HudNavigation;
class Material;
class ParticleSystem;
class SplineMover;
class TrailRenderer;

/// Enabled components of one kind, in the order they were enabled.
template <class T>
class Registry {
 public:
  void add(T* c) {
    if (std::find(items_.begin(), items_.end(), Handle<T>(c)) == items_.end()) items_.emplace_back(c);
  }
  void remove(T* c) {
    std::erase_if(items_, [c](const Handle<T>& h) { return !h || h.get() == c; });
  }
  /// The live entries now; callers may enable and disable while iterating it.
  std::vector<T*> live() {
    std::erase_if(items_, [](const Handle<T>& h) { return !h; });
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const Handle<T>& h : items_) out.push_back(h.get());
    return out;
  }

 private:
  std::vector<Handle<T>> items_;
};

class RenderSystem final : public System {
 public:
  explicit RenderSystem(World& world) : world_(world) {}

  /// The system of the current world.
  static RenderSystem& get() { return World::current().system<RenderSystem>(); }

  void beginFrame() override;
  void update() override;
  void lateUpdate() override;
  /// Each scene starts with default render settings.
  void sceneUnloading(const Scene&) override { renderSettings = RenderSettings{}; }

  /// Seeds for effects that were given none: 1, 2, 3, ... in wake order.
  uint32_t nextSeed() { return ++seedCounter_; }

  RenderSettings renderSettings;
  QualitySettings quality;
  ScreenState screen;
  int targetFrameRate = -1;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;

  Registry<Camera> cameras;
  Handle<Camera> mainCamera;  ///< Camera::main's last answer
  Registry<ParticleSystem> particles;
  Registry<TrailRenderer> trails;
  Registry<CameraShake> shakes;
  Registry<Dissolve> dissolves;
  Registry<SplineMover> movers;
  Registry<CameraPathPlayer> cameraPaths;
  Registry<CollectEffect> collects;
  Registry<FloatingHealthBar> healthBars;
  Registry<HudNavElement> hudElements;
  Registry<HudNavigation> hudKits;

 private:
  float delta(bool unscaled) const;

  World& world_;
  uint32_t seedCounter_ = 0;
};

}  // namespace eng
