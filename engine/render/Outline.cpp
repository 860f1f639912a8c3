/*
 * Appends private copies of a mask and a fill material to the renderers under an object, and
 * removes them on disable. The setters keep their values in members and writeProperties() passes
 * them to the fill, so values set before the first enable take effect once the fill exists.
 */
#include "engine/render/Outline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
constexpr const char* kColor = "_OutlineColor";
constexpr const char* kWidth = "_OutlineWidth";
}  // namespace

void Outline::setColor(Vec4 c) {
  color_ = c;
  writeProperties();
}

void Outline::setWidth(float w) {
  width_ = std::max(0.0f, w);
  writeProperties();
}

void Outline::writeProperties() {
  if (!fill_) return;
  fill_->setColor(kColor, color_);
  fill_->setFloat(kWidth, width_);
}

std::vector<Renderer*> Outline::outlined() const {
  std::vector<Renderer*> out;
  for (const Handle<Renderer>& h : renderers_)
    if (Renderer* r = h.get()) out.push_back(r);
  return out;
}

void Outline::onEnable() {
  // Copied once and kept across disabling, so fill() and mask() stay valid between activations.
  if (!fill_ && fillMaterial) fill_ = fillMaterial->instance();
  if (!mask_ && maskMaterial) mask_ = maskMaterial->instance();
  writeProperties();
  renderers_.clear();
  for (Renderer* r : getComponentsInChildren<Renderer>(true)) {
    if (mask_) r->sharedMaterials.push_back(mask_);
    if (fill_) r->sharedMaterials.push_back(fill_);
    renderers_.emplace_back(r);
  }
}

void Outline::onDisable() {
  for (Renderer* r : outlined())
    std::erase_if(r->sharedMaterials, [&](const std::shared_ptr<Material>& m) { return m && (m == fill_ || m == mask_); });
  renderers_.clear();
}

}  // namespace eng
