#pragma once
// An outline drawn around an object: while enabled, its mask and fill
// materials are added to every renderer of the object and its children, and
// taken off again when it is disabled. The fill material carries the colour
// ("_OutlineColor") and width ("_OutlineWidth").

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Material;
class Renderer;

class Outline final : public Behaviour {
 public:
  /// Set before the outline first becomes active; it works on its own copies.
  std::shared_ptr<Material> fillMaterial;
  std::shared_ptr<Material> maskMaterial;

  Vec4 color() const { return color_; }
  void setColor(Vec4 c);
  float width() const { return width_; }
  void setWidth(float w);
  /// This outline's own fill and mask, once it has been active.
  Material* fill() const { return fill_.get(); }
  Material* mask() const { return mask_.get(); }
  /// The renderers that carry the outline now.
  std::vector<Renderer*> outlined() const;

  void onEnable() override;
  void onDisable() override;

 private:
  void writeProperties();

  Vec4 color_{1, 1, 1, 1};
  float width_ = 2.0f;
  std::shared_ptr<Material> fill_, mask_;
  std::vector<Handle<Renderer>> renderers_;
};

}  // namespace eng
