#pragma once
// Bakes a Detour navigation mesh from world geometry with Recast: voxelise the
// triangles, keep the spans an agent of the given size can stand on, shrink
// them by its radius, and build polygons (one tile covers the whole level).

#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"

class dtNavMesh;

namespace eng {

/// What kind of agent the mesh is for, and how finely it is voxelised.
struct NavBakeSettings {
  float agentRadius = 0.5f;   ///< metres kept clear of walls
  float agentHeight = 2.0f;   ///< metres of headroom needed
  float maxClimb = 0.4f;      ///< highest step walked up, metres
  float maxSlope = 45.0f;     ///< steepest walkable ground, degrees
  float cellSize = 0.2f;      ///< horizontal voxel size, metres
  float cellHeight = 0.05f;   ///< vertical voxel size, metres (the mesh lies up to this above the ground)
  float minRegionArea = 2.0f; ///< smaller walkable islands are dropped, square metres
};

enum class BakeStatus {
  Baked,
  NoGeometry,  ///< nothing to bake from
  NoSurface,   ///< geometry given, but no spot an agent fits on
  Failed,      ///< Recast or Detour refused the input (see the message)
};

/// Frees a baked mesh with Detour's own allocator.
struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavBakeResult {
  BakeStatus status = BakeStatus::Failed;
  NavMeshPtr mesh;
  int polygonCount = 0;
  int linkCount = 0;  ///< off-mesh links whose two ends both reached the mesh
  std::string message;
};

/// Links and agents are read from `settings` and `geometry`; the settings are
/// checked (a non-positive size is a Failed result naming the field).
NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

/// Polygon flags of the baked mesh: ground to walk on, and off-mesh links.
inline constexpr unsigned short kNavFlagWalk = 1;
inline constexpr unsigned short kNavFlagLink = 2;

}  // namespace eng
