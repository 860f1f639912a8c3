/*
 * Turns the gathered triangles and off-mesh links into a Detour navigation mesh of a single tile.
 * Settings and grid size are checked before anything large is allocated; then each Recast stage
 * feeds the next, from solid heightfield through compact heightfield, regions and contours to
 * polygons with a detail mesh. Those polygons and the links are packed into one data block that
 * the Detour mesh takes over. A stage that fails ends the bake with a status and message, while
 * the smart pointers release what earlier stages made.
 */
#include "engine/nav/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

// The mesh comes from Detour's own allocator, so it has to go back through dtFreeNavMesh rather
// than delete; that also frees the tile data the mesh owns.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Recast reports trouble through its context; keep the first error so the
// bake result can say why it failed.
class BakeContext final : public rcContext {
 public:
  // The base constructor turns on both logging and timers; only logging is wanted here.
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// The free function is a template argument, so the deleter holds no state and each Recast type
// gets a distinct one.
template <class T, void (*Free)(T*)>
struct RcFree {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

NavBakeResult failure(BakeStatus status, std::string message) {
  NavBakeResult r;
  r.status = status;
  r.message = std::move(message);
  return r;
}

// Returns an empty string when the settings are usable, otherwise a description of the first bad
// one.
std::string checkSettings(const NavBakeSettings& s) {
  struct Field {
    const char* name;
    float value;
  };
  const Field positive[] = {{"agentRadius", s.agentRadius}, {"agentHeight", s.agentHeight},
                            {"cellSize", s.cellSize}, {"cellHeight", s.cellHeight}};
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too; infinity needs the separate test.
  for (const Field& f : positive)
    if (!(f.value > 0.0f) || !std::isfinite(f.value)) return fmt::format("{} must be positive, got {}", f.name, f.value);
  if (!(s.maxClimb >= 0.0f)) return fmt::format("maxClimb must not be negative, got {}", s.maxClimb);
  if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) return fmt::format("maxSlope must lie in [0, 90), got {}", s.maxSlope);
  if (!(s.minRegionArea >= 0.0f)) return fmt::format("minRegionArea must not be negative, got {}", s.minRegionArea);
  return {};
}

}  // namespace

// Returns an empty string when the grid fits. Expects the bare bounds of the geometry, since it
// adds the agent's headroom itself, and positive cell sizes, since it divides by them.
std::string navGridOverLimits(Vec3 bmin, Vec3 bmax, const NavBakeSettings& s) {
  // The difference is tested as well because two finite floats can still overflow when subtracted,
  // as with -3e38 and 3e38.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(bmin[i]) || !std::isfinite(bmax[i]) || !std::isfinite(bmax[i] - bmin[i]))
      return "the geometry's bounds are not finite numbers";
  using L = NavGridLimits;
  float reach = 0.0f;
  for (int i = 0; i < 3; ++i) reach = std::max({reach, std::fabs(bmin[i]), std::fabs(bmax[i])});
  if (reach > L::kMaxCoordinate)
    return fmt::format("the geometry reaches {} m from the origin (at most {})", reach, L::kMaxCoordinate);
  // As Recast counts them (rcCalcGridSize), in doubles so nothing overflows.
  const double width = std::floor((static_cast<double>(bmax.x) - bmin.x) / s.cellSize + 0.5);
  // Adding 0.5 before the floor rounds to the nearest cell: 10.3 m at 0.25 m per cell is 41.2, so
  // 41 cells.
  const double depth = std::floor((static_cast<double>(bmax.z) - bmin.z) / s.cellSize + 0.5);
  // Rounds up, headroom included: geometry 3 m high with a 2 m agent and 0.5 m cells needs 10.
  const double high = std::ceil((static_cast<double>(bmax.y) + s.agentHeight - bmin.y) / s.cellHeight);
  if (width > L::kMaxCellsPerSide || depth > L::kMaxCellsPerSide)
    return fmt::format("a navigation grid of {:.0f} x {:.0f} cells of {} m (at most {} a side)", width, depth,
                       s.cellSize, L::kMaxCellsPerSide);
  // Two sides that each pass can still multiply to too many cells, so the area has its own limit.
  if (width * depth > L::kMaxCells)
    return fmt::format("a navigation grid of {:.0f} x {:.0f} = {:.0f} cells (at most {:.0f})", width, depth,
                       width * depth, L::kMaxCells);
  if (high > L::kMaxCellsHigh)
    return fmt::format("a navigation grid {:.0f} cells of {} m high (at most {})", high, s.cellHeight,
                       L::kMaxCellsHigh);
  return {};
}

NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
  // Has to come first: the cell sizes are divisors in everything below.
  if (std::string bad = checkSettings(settings); !bad.empty())
    return failure(BakeStatus::Failed, "navmesh bake: " + bad);
  // Only triangles count here, so geometry that holds nothing but links also ends as NoGeometry.
  if (geometry.empty()) return failure(BakeStatus::NoGeometry, "navmesh bake: no geometry");

  BakeContext ctx;
  const float* verts = geometry.vertices().data();
  const int nverts = geometry.vertexCount();
  const int* tris = geometry.triangles().data();
  const int ntris = geometry.triangleCount();

  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.maxSlope;
  // Height and radius round up and climb rounds down, so the grid never lets an agent through
  // where its real size would not fit. With 0.25 m cells both ways, height 1.8 becomes 8 cells,
  // climb 0.4 becomes 1 and radius 0.4 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Recast wants region areas in cells, not square metres: the 20 below, at 0.25 m cells, is 320
  // cells.
  cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  // Detour refuses polygons with more vertices than this constant.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Runs before the headroom is added to bmax, which would otherwise be counted twice, and before
  // Recast converts the grid size to int.
  if (std::string over = navGridOverLimits(Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
                                           Vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]), settings);
      !over.empty())
    return failure(BakeStatus::Failed, "navmesh bake: the geometry is too large: " + over);
  // Room above the highest surface for an agent standing on it.
  cfg.bmax[1] += settings.agentHeight;
  // Despite its name, cfg.height is the number of cells along z, not up.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return failure(BakeStatus::Failed, fmt::format("navmesh bake: cannot make a {}x{} heightfield", cfg.width, cfg.height));

  // Triangles start as unwalkable and only those within the slope limit get marked. Steep ones are
  // still rasterised, so walls act as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
    return failure(BakeStatus::Failed, "navmesh bake: rasterising failed: " + ctx.firstError);

  // The order matters: the first filter makes low steps and kerbs walkable and would undo the
  // ledge filter's work if it ran after it. The last one removes surfaces without enough clearance
  // above them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return failure(BakeStatus::Failed, "navmesh bake: compact heightfield failed: " + ctx.firstError);
  // The compact heightfield has its own copy of what it needs, so the solid one is dropped early
  // to keep peak memory down.
  solid.reset();
  // Erosion comes first so that regions cover only places where the agent's centre can stand, a
  // radius away from walls and edges. The regions are grown from the distance field, and the
  // border size is 0 because a lone tile has no neighbours.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return failure(BakeStatus::Failed, "navmesh bake: regions failed: " + ctx.firstError);

  ContoursPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return failure(BakeStatus::Failed, "navmesh bake: contours failed: " + ctx.firstError);
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
    return failure(BakeStatus::Failed, "navmesh bake: polygons failed: " + ctx.firstError);
  // Not an error in Recast: everything may be too steep, too low or too narrow for this agent. It
  // gets its own status so callers can tell the two apart.
  if (pmesh->npolys == 0) return failure(BakeStatus::NoSurface, "navmesh bake: no walkable surface fits the agent");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  // Samples heights from the compact heightfield, which therefore has to live until here.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return failure(BakeStatus::Failed, "navmesh bake: detail mesh failed: " + ctx.firstError);

  // Recast leaves the flags at zero, and a Detour query filter skips polygons that have none of
  // its include flags, so unflagged ground could not be walked on.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->flags[i] = kNavFlagWalk;
    pmesh->areas[i] = kNavAreaGround;
  }

  const auto& links = geometry.links();
  // Parallel arrays in the layout Detour reads: entry i of each belongs to link i, except
  // linkVerts, which holds six floats per link.
  std::vector<float> linkVerts, linkRadii;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas, linkDirs;
  std::vector<unsigned int> linkIds;
  for (const OffMeshLinkDef& l : links) {
    linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
    linkRadii.push_back(l.radius >= 0.0f ? l.radius : settings.agentRadius);
    linkFlags.push_back(kNavFlagLink);
    // The area is how the kind survives the bake; an agent stepping onto the link decodes it from
    // the polygon again.
    linkAreas.push_back(navAreaOfLink(l.kind));
    linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    linkIds.push_back(l.id);
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Only raw pointers are stored, so the vectors and Recast meshes must stay alive and unchanged
  // until dtCreateNavMeshData has copied them.
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDirs.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links.size());
  // These three are in metres, unlike the cell counts of the same names in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  // The polygon mesh stores its vertices as cell steps from its own bmin, so the bounds have to
  // come from it.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return failure(BakeStatus::Failed,
                   fmt::format("navmesh bake: Detour refused the mesh ({} vertices, {} polygons)", pmesh->nverts,
                               pmesh->npolys));
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return failure(BakeStatus::Failed, "navmesh bake: out of memory");
  }
  // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it is ours to
  // free.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return failure(BakeStatus::Failed, "navmesh bake: Detour could not load the mesh");
  }

  NavBakeResult result;
  result.status = BakeStatus::Baked;
  result.polygonCount = pmesh->npolys;
  // Detour's public getTile is the const overload, so the mesh is read through a const reference.
  const dtNavMesh& constMesh = *mesh;
  // A link counts once the mesh reached both of its ends (each end lies
  // within the link's radius of a polygon).
  if (const dtMeshTile* tile = constMesh.getTile(0); tile && tile->header) {
    // Detour stores only links that start inside the tile, so this count can be lower than
    // links.size().
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      const dtPoly& poly = tile->polys[tile->offMeshCons[i].poly];
      bool ends[2] = {false, false};
      // Walks the connections leaving the link's own polygon, where edge 0 is its start and edge 1
      // its end. This holds for one-way links too.
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
        if (tile->links[k].edge < 2) ends[tile->links[k].edge] = true;
      if (ends[0] && ends[1]) ++result.linkCount;
    }
  }
  result.mesh = std::move(mesh);
  // Links that did not join do not fail the bake; they show only as a lower count, such as "3 of
  // 4".
  result.message = fmt::format("navmesh baked: {} polygons, {} of {} off-mesh links joined", result.polygonCount,
                               result.linkCount, links.size());
  return result;
}

}  // namespace eng
