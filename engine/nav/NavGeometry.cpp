/*
 * Gathers boxes and triangle meshes into one flat vertex array and one index array, the form the
 * bake hands to Recast, and translates link kinds to and from their names in map files. Each add
 * call appends its vertices first and then triangles that index them, so indices stored earlier
 * stay valid.
 */
#include "engine/nav/NavGeometry.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Must stay in the order of LinkKind, because both lookups cast between enumerator and array
// index: Drop is 2, so it reads "drop".
constexpr std::array<std::string_view, kLinkKindCount> kLinkKindNames = {"vault", "leap", "drop", "climb"};
}  // namespace

std::string_view linkKindName(LinkKind kind) { return kLinkKindNames[static_cast<size_t>(kind)]; }

// The match is exact and case-sensitive: "Vault" gives nullopt.
std::optional<LinkKind> linkKindNamed(std::string_view name) {
  for (size_t i = 0; i < kLinkKindNames.size(); ++i)
    if (kLinkKindNames[i] == name) return static_cast<LinkKind>(i);
  return std::nullopt;
}

int NavGeometry::addVertex(Vec3 v) {
  verts_.push_back(v.x);
  verts_.push_back(v.y);
  verts_.push_back(v.z);
  return vertexCount() - 1;
}

void NavGeometry::addBox(Vec3 center, Vec3 size, Quat rotation) {
  const Vec3 half = size * 0.5f;
  const Vec3 axes[3] = {rotation * Vec3(half.x, 0, 0), rotation * Vec3(0, half.y, 0),
                        rotation * Vec3(0, 0, half.z)};
  int corner[8];
  // The low three bits of i choose the signs along the box's axes: i = 5 (binary 101) is the
  // corner at +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const float sx = (i & 1) ? 1.0f : -1.0f;
    const float sy = (i & 2) ? 1.0f : -1.0f;
    const float sz = (i & 4) ? 1.0f : -1.0f;
    corner[i] = addVertex(center + sx * axes[0] + sy * axes[1] + sz * axes[2]);
  }
  // Each face as four corner indices; the winding is fixed below so that
  // every triangle's normal points out of the box: Recast reads the slope
  // (and so walkability) from that normal.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                   {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& face : kFaces) {
    Vec3 faceCenter{0};
    for (int k : face) faceCenter += Vec3(verts_[corner[k] * 3], verts_[corner[k] * 3 + 1], verts_[corner[k] * 3 + 2]);
    const Vec3 outward = faceCenter * 0.25f - center;
    const int quad[4] = {corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]};
    // Splits the quad as a fan around its first corner: corners 0, 1, 2, then 0, 2, 3.
    for (int t = 0; t < 2; ++t) {
      int a = quad[0], b = quad[1 + t], c = quad[2 + t];
      const Vec3 va(verts_[a * 3], verts_[a * 3 + 1], verts_[a * 3 + 2]);
      const Vec3 vb(verts_[b * 3], verts_[b * 3 + 1], verts_[b * 3 + 2]);
      const Vec3 vc(verts_[c * 3], verts_[c * 3 + 1], verts_[c * 3 + 2]);
      if (glm::dot(glm::cross(vb - va, vc - va), outward) < 0) std::swap(b, c);
      tris_.insert(tris_.end(), {a, b, c});
    }
  }
}

void NavGeometry::addMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
  // Taken before the vertices go in, so it is the offset of this mesh's first vertex: with 8
  // already stored, index 2 becomes 10.
  const int base = vertexCount();
  for (Vec3 v : vertices) addVertex(v);
  const int n = static_cast<int>(vertices.size());
  int dropped = 0;
  // The bound also skips an incomplete triple at the end of the list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    tris_.insert(tris_.end(), {base + a, base + b, base + c});
  }
  if (dropped > 0)
    Log::warning(fmt::format("NavGeometry: {} triangle(s) of a {}-vertex mesh index past its vertices; left out",
                             dropped, n));
}

}  // namespace eng
