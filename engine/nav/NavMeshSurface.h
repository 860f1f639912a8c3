#pragma once
// Marks a scene as having a navigation mesh: when the scene loads, the mesh
// is baked from its static colliders (no rigid body, not triggers, on the
// surface's layers) with the surface's agent settings and links. A surface
// added after its scene loaded bakes when build() is called.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/physics/Layers.h"

namespace eng {

class NavMeshSurface final : public Behaviour {
 public:
  NavBakeSettings settings;
  LayerMask layers = kAllLayers;  ///< colliders on these layers are walked on and around
  std::vector<OffMeshLinkDef> links;

  /// The geometry the scene's static colliders give now. Boxes and meshes
  /// are taken as they are; spheres and capsules as their enclosing boxes.
  NavGeometry collectGeometry() const;
  /// Bakes the world's mesh from collectGeometry() now.
  BakeStatus build();

  /// Makes sure the world's navigation system exists to hear the scene load.
  void awake() override;
};

}  // namespace eng
