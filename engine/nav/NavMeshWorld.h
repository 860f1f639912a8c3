#pragma once
// The world's navigation mesh and the agents that walk on it.
//
// The mesh is baked with Recast from geometry on request (a map's boxes) or,
// when a scene with a NavMeshSurface loads, from that scene's static
// colliders; it is dropped when the scene unloads. Agents are moved in the
// update phase, after the behaviours' update: a destination set in update is
// planned and walked the same frame.
//
// Expected failures are results, never exceptions: a point off the mesh is a
// false return, an unreachable goal a partial path.

#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/core/World.h"
#include "engine/nav/NavMeshBaker.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavMeshAgent;

enum class PathStatus {
  Complete,  ///< reaches the goal (the mesh point nearest to it)
  Partial,   ///< ends at the reachable point closest to the goal
  Invalid,   ///< no path: an end is off the mesh, or nothing was asked yet
};

/// A path as its corners, from the start to the end, along the mesh.
struct NavPath {
  std::vector<Vec3> corners;
  PathStatus status = PathStatus::Invalid;
  float length() const;
};

struct NavHit {
  Vec3 position{0};  ///< the point found, or where a ray stopped
  Vec3 normal{0};    ///< a ray's blocking edge, pointing back along the ray
  float distance = 0.0f;
  bool hit = false;
};

/// The mesh's polygons as triangles, for scans over walkable spots.
struct NavTriangulation {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

class NavMeshWorld final : public System {
 public:
  explicit NavMeshWorld(World& world);
  ~NavMeshWorld() override;

  /// Replaces the mesh with one baked from `geometry`. On any status but
  /// Baked the world is left without a mesh; the message says why.
  BakeStatus bake(const NavGeometry& geometry, const NavBakeSettings& settings);
  void clear();
  bool hasMesh() const { return mesh_ != nullptr; }
  const NavBakeSettings& settings() const { return settings_; }
  const std::string& lastBakeMessage() const { return bakeMessage_; }
  /// Bumped by every bake and clear; agents re-place themselves when it moves.
  uint32_t generation() const { return generation_; }

  /// The mesh point nearest to `source` no farther than `maxDistance`.
  bool samplePosition(Vec3 source, float maxDistance, NavHit& hit) const;
  /// A path between the mesh points nearest to `from` and `to`. True when a
  /// path (complete or partial) was found; `path.status` says which.
  bool calculatePath(Vec3 from, Vec3 to, NavPath& path) const;
  /// Walks a straight line along the mesh surface from `from` towards `to`.
  /// True when an edge of the mesh stops it first (or `from` is off the
  /// mesh); `hit` holds where it stopped either way.
  bool raycast(Vec3 from, Vec3 to, NavHit& hit) const;
  NavTriangulation triangulation() const;

  /// Detour's own objects, for code that measures against them.
  const dtNavMesh* mesh() const { return mesh_.get(); }
  const dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return *filter_; }

  void update() override;
  void sceneUnloading(const Scene& scene) override;
  void sceneLoaded(const Scene& scene) override;

 private:
  friend class NavMeshAgent;

  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  /// Nearest polygon to `p` within `halfExtents`; false when none.
  bool locate(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& nearest) const;
  Vec3 placeExtents() const;
  Vec3 goalExtents() const;

  World& world_;
  NavMeshPtr mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  NavBakeSettings settings_;
  std::string bakeMessage_;
  uint32_t generation_ = 0;
  std::vector<NavMeshAgent*> agents_;
  mutable std::vector<dtPolyRef> polys_;  // scratch for path queries
  mutable std::vector<float> straight_;
};

}  // namespace eng
