#pragma once
// What draws an object: enabled, visible from a camera, and its materials.
//
// `sharedMaterials` are the materials as the scene assigned them, possibly
// held by other renderers too. `material(i)` gives this renderer its own copy
// of slot i on first use (named "<name> (Instance)"), so changing its colour
// changes this renderer only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/render/Material.h"

namespace eng {

class Camera;

class Renderer : public Behaviour {
 public:
  /// The drawn shape's box in the object's own space (a unit cube by default).
  Bounds localBounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;

  /// The box in world space that holds the drawn shape.
  virtual Bounds bounds() const;
  /// Drawn by some enabled camera: enabled, on an active object, on a layer
  /// the camera draws, and inside its frustum.
  bool isVisible() const;
  bool isVisibleFrom(const Camera& camera) const;

  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);
  /// This renderer's own copy of slot `index`; null when the slot is empty.
  Material* material(size_t index = 0);
  /// Own copies of every slot.
  std::vector<Material*> materials();
  int materialCount() const { return static_cast<int>(sharedMaterials.size()); }

 private:
  std::vector<std::weak_ptr<Material>> owned_;  // copies made by material()
};

class MeshRenderer final : public Renderer {
 public:
  std::string mesh;
};

class SkinnedMeshRenderer final : public Renderer {
 public:
  std::string mesh;
  bool updateWhenOffscreen = false;
};

class SpriteRenderer final : public Renderer {
 public:
  std::string sprite;
  Vec4 color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
};

}  // namespace eng
