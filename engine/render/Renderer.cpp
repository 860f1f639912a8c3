/*
 * Answers whether a renderer can be seen and hands out its materials. Visibility tests a
 * world-space box against cameras, while material() swaps a shared material for a private copy in
 * place. After that swap sharedMaterial() and sharedMaterials show the copy too, since both use
 * the same slots.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

// Transforms all eight corners, because under rotation any of them may be the outermost. The bits
// of i pick the high or low side per axis: i = 5 (binary 101) gives hi.x, lo.y, hi.z. Corner 0 is
// lo, which seeds the box, so the loop starts at 1.
Bounds Renderer::bounds() const {
  const Transform& t = transform();
  const Vec3 lo = localBounds.min(), hi = localBounds.max();
  Bounds out{t.transformPoint(lo), Vec3(0)};
  for (int i = 1; i < 8; ++i)
    out.encapsulate(t.transformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

bool Renderer::isVisibleFrom(const Camera& camera) const {
  return isActiveAndEnabled() && camera.isActiveAndEnabled() && camera.drawsLayer(gameObject().layer()) &&
         camera.sees(bounds());
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const Bounds box = bounds();
  for (const Camera* c : Camera::allCameras())
    if (c->drawsLayer(gameObject().layer()) && c->sees(box)) return true;
  return false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials.front() = std::move(m);
}

Material* Renderer::material(size_t index) {
  if (index >= sharedMaterials.size() || !sharedMaterials[index]) return nullptr;
  std::shared_ptr<Material>& slot = sharedMaterials[index];
  // Ownership goes by identity: a material assigned to the slot later isn't in owned_ and is
  // copied on its next use. The weak pointers let replaced copies be freed.
  const bool own = std::any_of(owned_.begin(), owned_.end(),
                               [&](const std::weak_ptr<Material>& w) { return w.lock() == slot; });
  if (!own) {
    std::erase_if(owned_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    slot = slot->instance();
    owned_.push_back(slot);
  }
  return slot.get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < sharedMaterials.size(); ++i)
    if (Material* m = material(i)) out.push_back(m);
  return out;
}

}  // namespace eng
