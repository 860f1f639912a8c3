/*
 * Holds one Detour mesh with the query that reads it, answers point, path and ray questions on it,
 * and steps the registered agents. Those questions first snap their start to a polygon through
 * locate, which fails while there is no query, so an unbaked world is answered without calling
 * Detour. A successful bake sets mesh and query together and clear drops both. Path and ray
 * queries share scratch buffers, so despite being const they must not run at the same time on one
 * instance.
 */
#include "engine/nav/NavMeshWorld.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng {

namespace {
// Size of the query's search node pool; a search that uses it up ends with the best path found so
// far, which calculatePath then reports as partial.
constexpr int kMaxNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;

// Relies on x, y and z lying next to each other; the calls that pass &nearest.x or &end.x for
// output depend on the same layout.
const float* f3(const Vec3& v) { return &v.x; }
}  // namespace

float NavPath::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

NavMeshWorld::NavMeshWorld(World& world)
    : world_(world), query_(nullptr, dtFreeNavMeshQuery), filter_(std::make_unique<dtQueryFilter>()) {
  polys_.resize(kMaxPathPolys);
  straight_.resize(kMaxCorners * 3);
}

NavMeshWorld::~NavMeshWorld() {
  // Objects go before systems when a world ends; should an agent still be
  // registered, it must not call back into a dead system.
  for (NavMeshAgent* a : agents_) a->nav_ = nullptr;
}

BakeStatus NavMeshWorld::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
  clear();
  NavBakeResult result = bakeNavMesh(geometry, settings);
  bakeMessage_ = result.message;
  if (result.status != BakeStatus::Baked) {
    Log::warning(bakeMessage_);
    return result.status;
  }
  if (result.linkCount < static_cast<int>(geometry.links().size()))
    Log::warning(bakeMessage_ + ": a link's end lies too far from the mesh");
  query_.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh. Moving the owning pointer into mesh_ afterwards
  // leaves the mesh at its address, and on failure the query is dropped before result frees the
  // mesh.
  if (!query_ || dtStatusFailed(query_->init(result.mesh.get(), kMaxNodes))) {
    query_.reset();
    bakeMessage_ = "navmesh bake: cannot make a query for the mesh";
    Log::warning(bakeMessage_);
    return BakeStatus::Failed;
  }
  mesh_ = std::move(result.mesh);
  settings_ = settings;
  return BakeStatus::Baked;
}

void NavMeshWorld::clear() {
  // Raised even when no mesh was held; bake passes through here before it can fail, so a failed
  // bake also changes the generation.
  ++generation_;
  query_.reset();
  mesh_.reset();
}

Vec3 NavMeshWorld::placeExtents() const {
  // These are half sizes: with radius 0.5 and height 2, the search reaches 1 m to each side and 2
  // m up and down.
  return {settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
}

Vec3 NavMeshWorld::goalExtents() const { return {2.0f, settings_.agentHeight, 2.0f}; }

bool NavMeshWorld::locate(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& nearest) const {
  ref = 0;
  if (!query_) return false;
  const dtStatus st = query_->findNearestPoly(f3(p), f3(halfExtents), filter_.get(), &ref, &nearest.x);
  // Detour also reports success when the box holds no polygon and leaves the reference at 0, so
  // both are tested.
  return dtStatusSucceed(st) && ref != 0;
}

bool NavMeshWorld::samplePosition(Vec3 source, float maxDistance, NavHit& hit) const {
  hit = NavHit{};
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return false;
  dtPolyRef ref = 0;
  Vec3 nearest{0};
  if (!locate(source, Vec3(maxDistance), ref, nearest)) return false;
  const float d = glm::distance(source, nearest);
  // The search volume is a box, whose corners lie beyond maxDistance: with a limit of 1, a point
  // offset by 0.9 in x and z is found but is about 1.27 away, so it is refused.
  if (d > maxDistance) return false;
  hit.position = nearest;
  hit.normal = kUp;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMeshWorld::calculatePath(Vec3 from, Vec3 to, NavPath& path) const {
  path.corners.clear();
  path.status = PathStatus::Invalid;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start{0}, end{0};
  if (!locate(from, placeExtents(), startRef, start) || !locate(to, goalExtents(), endRef, end)) return false;
  int npolys = 0;
  const dtStatus st =
      query_->findPath(startRef, endRef, f3(start), f3(end), filter_.get(), polys_.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // When the goal polygon can't be reached, Detour returns the way to the closest one it found, so
  // the last polygon tells the two cases apart. The end is then pulled onto that polygon.
  const bool partial = polys_[npolys - 1] != endRef;
  if (partial) {
    // Copied because end is overwritten as the call's output while the goal is its input.
    const Vec3 goal = end;
    query_->closestPointOnPoly(polys_[npolys - 1], f3(goal), &end.x, nullptr);
  }
  int ncorners = 0;
  query_->findStraightPath(f3(start), f3(end), polys_.data(), npolys, straight_.data(), nullptr, nullptr, &ncorners,
                           kMaxCorners);
  // Vec3 is three packed floats, as Detour writes them.
  static_assert(sizeof(Vec3) == 3 * sizeof(float));
  path.corners.resize(static_cast<size_t>(ncorners));
  std::memcpy(path.corners.data(), straight_.data(), sizeof(float) * 3 * static_cast<size_t>(ncorners));
  path.status = partial ? PathStatus::Partial : PathStatus::Complete;
  return true;
}

bool NavMeshWorld::raycast(Vec3 from, Vec3 to, NavHit& hit) const {
  hit = NavHit{};
  dtPolyRef startRef = 0;
  Vec3 start{0};
  if (!locate(from, placeExtents(), startRef, start)) {
    hit.position = from;
    hit.hit = true;
    return true;
  }
  float t = 0.0f;
  Vec3 normal{0};
  int nvisited = 0;
  query_->raycast(startRef, f3(start), f3(to), filter_.get(), &t, &normal.x, polys_.data(), &nvisited, kMaxPathPolys);
  // Detour sets t to the largest float when nothing blocks the ray, otherwise to the fraction
  // travelled: t = 0.25 on an 8 m ray stops it after 2 m.
  const bool blocked = t <= 1.0f;
  Vec3 stop = blocked ? start + (to - start) * t : to;
  // The ray runs in the horizontal plane; put the stop back on the surface.
  if (nvisited > 0) {
    float h = stop.y;
    if (dtStatusSucceed(query_->getPolyHeight(polys_[nvisited - 1], f3(stop), &h))) stop.y = h;
  }
  hit.position = stop;
  hit.normal = normal;
  hit.distance = glm::distance(start, stop);
  hit.hit = blocked;
  return blocked;
}

NavTriangulation NavMeshWorld::triangulation() const {
  NavTriangulation out;
  if (!mesh_) return out;
  const dtNavMesh& mesh = *mesh_;
  for (int ti = 0; ti < mesh.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = mesh.getTile(ti);
    // Tile slots can be empty, which shows as a missing header.
    if (!tile || !tile->header) continue;
    // Polygon indices count from the start of their own tile, so they are shifted by the vertices
    // already collected.
    const int base = static_cast<int>(out.vertices.size());
    for (int v = 0; v < tile->header->vertCount; ++v)
      out.vertices.emplace_back(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      // Splits the convex polygon into a fan around its first vertex: five corners give (0,1,2),
      // (0,2,3) and (0,3,4).
      for (int k = 2; k < poly.vertCount; ++k)
        out.indices.insert(out.indices.end(), {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
    }
  }
  return out;
}

void NavMeshWorld::addAgent(NavMeshAgent& agent) {
  // A second registration is ignored, or the agent would be stepped twice per update.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshWorld::removeAgent(NavMeshAgent& agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavMeshWorld::update() {
  const float dt = world_.time().deltaTime;
  // A step runs no game code, so the list holds still while it runs.
  for (NavMeshAgent* agent : agents_) agent->step(dt);
}

void NavMeshWorld::sceneUnloading(const Scene&) { clear(); }

void NavMeshWorld::sceneLoaded(const Scene&) {
  if (NavMeshSurface* surface = world_.findObjectOfType<NavMeshSurface>()) surface->build();
}

}  // namespace eng
