/*
 * Turns the scene's static colliders and the surface's links into bake input and hands it to the
 * world's NavMeshWorld, which keeps the resulting mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"

namespace eng {

NavGeometry NavMeshSurface::collectGeometry() const {
  NavGeometry g;
  std::vector<Vec3> verts;
  std::vector<int> indices;
  for (Collider* c : world().findObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger() || !c->isStatic() || !layers.contains(c->gameObject().layer()))
      continue;
    if (c->kind() == ColliderKind::Mesh) {
      // Both buffers are reused between mesh colliders, so they are emptied first; otherwise
      // addMesh could receive an earlier collider's triangles again.
      verts.clear();
      indices.clear();
      static_cast<const MeshCollider*>(c)->worldTriangles(verts, indices);
      g.addMesh(verts, indices);
      continue;
    }
    const ColliderShape s = c->worldShape();
    g.addBox(s.center, s.size, s.rotation);
  }
  for (const OffMeshLinkDef& l : links) g.addLink(l);
  return g;
}

void NavMeshSurface::awake() { world().system<NavMeshWorld>(); }

BakeStatus NavMeshSurface::build() { return world().system<NavMeshWorld>().bake(collectGeometry(), settings); }

}  // namespace eng
