#pragma once
// The triangle soup a navigation mesh is baked from: boxes and triangle
// meshes in world space, plus the off-mesh links (vaults, leaps) that join
// places the walkable surface does not.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// A hand-placed connection between two points of the mesh, crossed by a
/// vault, a leap or a drop rather than by walking.
struct OffMeshLinkDef {
  Vec3 start{0};
  Vec3 end{0};
  /// How far from each end point the mesh may lie; < 0 uses the agent radius.
  float radius = -1.0f;
  bool bidirectional = true;
  /// Reported back by agents on the link (NavMeshAgent::currentOffMeshLink).
  uint32_t id = 0;
};

class NavGeometry {
 public:
  /// A solid box: centre, full size along its own axes, rotation.
  void addBox(Vec3 center, Vec3 size, Quat rotation = kIdentity);
  /// Triangles given by index triples into `vertices`, already in world space.
  void addMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices);
  void addLink(const OffMeshLinkDef& link) { links_.push_back(link); }

  const std::vector<float>& vertices() const { return verts_; }  ///< x, y, z per vertex
  const std::vector<int>& triangles() const { return tris_; }    ///< three indices per triangle
  const std::vector<OffMeshLinkDef>& links() const { return links_; }
  int vertexCount() const { return static_cast<int>(verts_.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris_.size() / 3); }
  bool empty() const { return tris_.empty(); }

 private:
  int addVertex(Vec3 v);

  std::vector<float> verts_;
  std::vector<int> tris_;
  std::vector<OffMeshLinkDef> links_;
};

}  // namespace eng
