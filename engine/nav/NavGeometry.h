#pragma once
// The triangle soup a navigation mesh is baked from: boxes and triangle
// meshes in world space, plus the off-mesh links (vaults, leaps) that join
// places the walkable surface does not.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// How an agent gets across an off-mesh link. The kind is baked into the
/// link's polygon (as its area), so an agent on the link knows how to cross.
enum class LinkKind : uint8_t {
  Vault,  ///< over something low, on foot
  Leap,   ///< across a gap, along an arc
  Drop,   ///< down from a ledge, falling along an arc
  Climb,  ///< up or down a ladder or a wall, slowly
};
inline constexpr int kLinkKindCount = 4;

/// "vault", "leap", "drop" or "climb", as maps write them.
std::string_view linkKindName(LinkKind kind);
std::optional<LinkKind> linkKindNamed(std::string_view name);

/// A hand-placed connection between two points of the mesh, crossed by a
/// vault, a leap, a drop or a climb rather than by walking.
struct OffMeshLinkDef {
  Vec3 start{0};
  Vec3 end{0};
  LinkKind kind = LinkKind::Vault;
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
