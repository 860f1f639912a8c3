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

/// The most one baked tile holds: Recast voxelises the whole level in one grid
/// of cells. A bake past these is refused, not tried (it would take gigabytes
/// or run past Recast's counters).
struct NavGridLimits {
  static constexpr int kMaxCellsPerSide = 4096;
  static constexpr double kMaxCells = 2048.0 * 2048.0;
  static constexpr int kMaxCellsHigh = 8191;  ///< Recast's span heights are 13 bits
  /// Metres from the origin; farther out a float no longer tells cells apart.
  static constexpr float kMaxCoordinate = 100000.0f;
};

/// What a grid over geometry bounded by [bmin, bmax] breaks of NavGridLimits
/// ("a navigation grid of 50000 x 50000 cells of 0.2 m (at most 4096 a
/// side)"), or empty when it fits. The agent's headroom is added here.
std::string navGridOverLimits(Vec3 bmin, Vec3 bmax, const NavBakeSettings& settings);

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

/// Polygon areas of the baked mesh: ground is 0; an off-mesh link's area
/// carries its kind, so the kind survives the bake.
inline constexpr unsigned char kNavAreaGround = 0;
constexpr unsigned char navAreaOfLink(LinkKind kind) { return static_cast<unsigned char>(1 + static_cast<int>(kind)); }
constexpr LinkKind linkKindOfNavArea(unsigned char area) {
  return area >= 1 && area <= kLinkKindCount ? static_cast<LinkKind>(area - 1) : LinkKind::Vault;
}

}  // namespace eng
