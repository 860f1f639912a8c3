#include "engine/nav/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
constexpr int kMaxCorridorPolys = 256;
constexpr int kSteerCorners = 4;
// Braking never slows an agent below this before it has arrived, so the
// last centimetres do not take forever.
constexpr float kCreepSpeed = 0.1f;
// An agent this close to the start of a link gets on it.
constexpr float kLinkReach = 0.2f;
// Closer than this to the end of its path, an agent is at the end.
constexpr float kAtEnd = 1e-3f;
// An object found farther than this from where the agent put it was moved
// by someone else: a teleport.
constexpr float kTeleport = 1e-4f;

// How each kind of link is crossed: metres of link per second and the
// shortest a crossing takes. Authored for this project: a vault is a quick
// step over a low wall, a leap a running jump, a drop a fall from a ledge, a
// climb hand over hand.
struct Crossing {
  float speed;
  float minSeconds;
};
constexpr Crossing kCrossing[kLinkKindCount] = {
    {2.0f, 0.5f},  // vault
    {4.0f, 0.5f},  // leap
    {5.0f, 0.4f},  // drop
    {1.0f, 1.0f},  // climb
};
// The top of a leap's arc above the straight line between its ends, per
// metre of its horizontal length and within these bounds (authored too).
constexpr float kLeapRisePerMetre = 0.25f;
constexpr float kLeapMinRise = 0.3f;
constexpr float kLeapMaxRise = 1.5f;

float horizontalDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

float linkCrossingSeconds(LinkKind kind, Vec3 start, Vec3 end) {
  const Crossing& c = kCrossing[static_cast<size_t>(kind)];
  return std::max(c.minSeconds, glm::distance(start, end) / c.speed);
}

Vec3 linkCrossingPoint(LinkKind kind, Vec3 start, Vec3 end, float fraction) {
  const float s = std::clamp(fraction, 0.0f, 1.0f);
  Vec3 p = start + (end - start) * s;
  if (kind == LinkKind::Leap || (kind == LinkKind::Drop && end.y > start.y)) {
    // Up and over: a parabola whose top stands above the line between the ends.
    const float rise = std::clamp(kLeapRisePerMetre * horizontalDistance(start, end), kLeapMinRise, kLeapMaxRise);
    p.y += 4.0f * rise * s * (1.0f - s);
  } else if (kind == LinkKind::Drop) {
    // Off the ledge level, then falling ever faster: the path of a body that
    // steps off at a walk.
    p.y = start.y + (end.y - start.y) * s * s;
  }
  return p;
}

NavMeshAgent::NavMeshAgent() { corridor_.init(kMaxCorridorPolys); }

NavMeshAgent::~NavMeshAgent() {
  if (nav_) nav_->removeAgent(*this);
}

void NavMeshAgent::onEnable() {
  nav_ = &world().system<NavMeshWorld>();
  nav_->addAgent(*this);
  if (ensurePlaced()) writePose();
}

void NavMeshAgent::onDisable() { leave(); }

void NavMeshAgent::onDestroy() { leave(); }

void NavMeshAgent::leave() {
  if (nav_) nav_->removeAgent(*this);
  nav_ = nullptr;
  onMesh_ = onLink_ = false;
  pathPending_ = hasPath_ = wantsPath_ = false;
  link_ = {};
  velocity_ = desired_ = Vec3(0);
  wrotePose_ = false;
}

bool NavMeshAgent::ensurePlaced() {
  if (!nav_ || !nav_->hasMesh()) {
    onMesh_ = false;
    return false;
  }
  if (onMesh_ && meshGeneration_ == nav_->generation()) return true;
  dtPolyRef ref = 0;
  Vec3 p{0};
  const Vec3 origin = transform().position() - Vec3(0, baseOffset, 0);
  if (!nav_->locate(origin, nav_->placeExtents(), ref, p)) {
    onMesh_ = false;
    return false;
  }
  corridor_.reset(ref, &p.x);
  pos_ = steeringTarget_ = p;
  meshGeneration_ = nav_->generation();
  onMesh_ = true;
  onLink_ = false;
  link_ = {};
  hasPath_ = false;
  pathPending_ = wantsPath_;
  return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
  if (!isActiveAndEnabled() || !ensurePlaced()) return false;
  destination_ = target;
  wantsPath_ = true;
  pathPending_ = true;
  return true;
}

void NavMeshAgent::resetPath() {
  wantsPath_ = pathPending_ = hasPath_ = false;
  if (onMesh_ && !onLink_) corridor_.reset(corridor_.getFirstPoly(), &pos_.x);
}

void NavMeshAgent::plan() {
  pathPending_ = false;
  hasPath_ = false;
  arrived_ = false;
  status_ = PathStatus::Invalid;
  dtNavMeshQuery& q = *nav_->query_;
  const dtQueryFilter* filter = nav_->filter_.get();
  // On a link the corridor already stands at the link's far end.
  const float* from = corridor_.getPos();
  const dtPolyRef startRef = corridor_.getFirstPoly();
  dtPolyRef endRef = 0;
  Vec3 end{0};
  if (!nav_->locate(destination_, nav_->goalExtents(), endRef, end)) {
    corridor_.reset(startRef, from);
    return;
  }
  std::vector<dtPolyRef>& polys = nav_->polys_;
  int n = 0;
  const dtStatus st =
      q.findPath(startRef, endRef, from, &end.x, filter, polys.data(), &n, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || n == 0) {
    corridor_.reset(startRef, from);
    return;
  }
  destination_ = end;
  const bool partial = polys[n - 1] != endRef;
  Vec3 target = end;
  if (partial) q.closestPointOnPoly(polys[n - 1], &end.x, &target.x, nullptr);
  corridor_.setCorridor(&target.x, polys.data(), n);
  hasPath_ = true;
  status_ = partial ? PathStatus::Partial : PathStatus::Complete;
}

void NavMeshAgent::step(float dt) {
  // Something else moved the object (a teleport, a respawn): start again
  // from where it was put. Turning it (an aim, a look-at) is no move.
  if (onMesh_ && updatePosition && wrotePose_ && transform().changeCount() != writtenChange_ &&
      glm::distance(transform().position(), writtenPosition_) > kTeleport)
    onMesh_ = false;
  if (!ensurePlaced()) {
    velocity_ = desired_ = Vec3(0);
    return;
  }
  if (pathPending_) plan();
  if (onLink_)
    crossLink(dt);
  else
    steer(dt);
  turn(dt);
  writePose();
}

void NavMeshAgent::steer(float dt) {
  dtNavMeshQuery* q = nav_->query_.get();
  const dtQueryFilter* filter = nav_->filter_.get();
  desired_ = Vec3(0);
  steeringTarget_ = pos_;
  float toEnd = std::numeric_limits<float>::infinity();
  bool clampToCorner = false;  // the next corner is the end or a link: do not step past it
  if (hasPath_) {
    float cv[kSteerCorners * 3];
    unsigned char cf[kSteerCorners];
    dtPolyRef cp[kSteerCorners];
    const int nc = corridor_.findCorners(cv, cf, cp, kSteerCorners, q, filter);
    if (nc == 0) {
      // Detour drops corners within a centimetre: step onto the end itself.
      toEnd = 0.0f;
      const float* end = corridor_.getTarget();
      if (corridor_.movePosition(end, q, filter)) {
        const float* p = corridor_.getPos();
        pos_ = Vec3(p[0], p[1], p[2]);
      }
    } else {
      steeringTarget_ = Vec3(cv[0], cv[1], cv[2]);
      const unsigned char last = cf[nc - 1];
      if (last & DT_STRAIGHTPATH_END) {
        toEnd = glm::distance(pos_, steeringTarget_);
        for (int i = 1; i < nc; ++i)
          toEnd += glm::distance(Vec3(cv[i * 3 - 3], cv[i * 3 - 2], cv[i * 3 - 1]),
                                 Vec3(cv[i * 3], cv[i * 3 + 1], cv[i * 3 + 2]));
      }
      clampToCorner = nc == 1 && (last & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION));
      const bool linkNext = nc == 1 && (last & DT_STRAIGHTPATH_OFFMESH_CONNECTION);
      const float reach = std::max(kLinkReach, glm::length(velocity_) * dt);
      if (linkNext && !stopped_ && horizontalDistance(pos_, steeringTarget_) <= reach) {
        dtPolyRef refs[2];
        Vec3 start{0}, end{0};
        if (corridor_.moveOverOffmeshConnection(cp[0], refs, &start.x, &end.x, q)) {
          const dtNavMesh& mesh = *nav_->mesh_;
          const dtOffMeshConnection* con = mesh.getOffMeshConnectionByRef(refs[1]);
          const dtMeshTile* tile = nullptr;
          const dtPoly* poly = nullptr;
          const LinkKind kind = dtStatusSucceed(mesh.getTileAndPolyByRef(refs[1], &tile, &poly))
                                    ? linkKindOfNavArea(poly->getArea())
                                    : LinkKind::Vault;
          onLink_ = true;
          link_ = {start, end, con ? con->userId : 0u, kind, linkCrossingSeconds(kind, start, end), true};
          linkElapsed_ = 0.0f;
          pos_ = start;
          if (!autoTraverseOffMeshLink) velocity_ = Vec3(0);
          return;
        }
      }
    }
  }

  // Once there it stays arrived until the next plan: an agent without
  // braking coasts past the end and must not swing back and forth over it.
  if (hasPath_ && toEnd <= stoppingDistance) arrived_ = true;
  const bool arrived = hasPath_ && arrived_;
  if (hasPath_ && !stopped_ && !arrived) {
    Vec3 to = steeringTarget_ - pos_;
    to.y = 0.0f;
    const float len = glm::length(to);
    float want = speed;
    if (autoBraking && std::isfinite(toEnd))
      want = std::min(want, std::max(std::sqrt(2.0f * acceleration * (toEnd - stoppingDistance)), kCreepSpeed));
    if (len > 1e-5f) desired_ = to / len * want;
  }
  if (arrived && autoBraking)
    velocity_ = Vec3(0);
  else
    velocity_ = math::moveTowards(velocity_, desired_, acceleration * dt);

  Vec3 delta = velocity_ * dt;
  const float moveLen = glm::length(delta);
  if (moveLen < 1e-7f) return;
  if (clampToCorner && !arrived) {
    const float d = horizontalDistance(pos_, steeringTarget_);
    if (moveLen > d) delta *= d / moveLen;
  }
  const Vec3 next = pos_ + delta;
  if (corridor_.movePosition(&next.x, q, filter)) {
    const float* p = corridor_.getPos();
    pos_ = Vec3(p[0], p[1], p[2]);
  }
}

void NavMeshAgent::crossLink(float dt) {
  if (!autoTraverseOffMeshLink || stopped_) {
    velocity_ = desired_ = Vec3(0);
    return;
  }
  linkElapsed_ += dt;
  const Vec3 from = pos_;
  if (linkElapsed_ >= link_.duration)
    finishLink();
  else
    pos_ = linkCrossingPoint(link_.kind, link_.start, link_.end, linkElapsed_ / link_.duration);
  if (dt > 0.0f) velocity_ = desired_ = (pos_ - from) / dt;
}

void NavMeshAgent::finishLink() {
  pos_ = link_.end;
  onLink_ = false;
  link_ = {};
}

void NavMeshAgent::completeOffMeshLink() {
  if (!onLink_) return;
  finishLink();
  velocity_ = desired_ = Vec3(0);
  writePose();
}

OffMeshLinkData NavMeshAgent::currentOffMeshLink() const { return onLink_ ? link_ : OffMeshLinkData{}; }

void NavMeshAgent::turn(float dt) {
  if (!updateRotation) return;
  Vec3 dir = onLink_ ? link_.end - link_.start : velocity_;
  dir.y = 0.0f;
  if (glm::length(dir) < 0.01f) return;
  Transform& t = transform();
  const float target = std::atan2(dir.x, dir.z) * math::kRad2Deg;
  const float current = t.eulerAngles().y;
  if (std::fabs(math::deltaAngle(current, target)) < 1e-3f) return;
  t.setRotation(math::euler(0.0f, math::moveTowardsAngle(current, target, angularSpeed * dt), 0.0f));
}

void NavMeshAgent::writePose() {
  if (!updatePosition) {
    wrotePose_ = false;
    return;
  }
  Transform& t = transform();
  const Vec3 p = nextPosition();
  if (t.position() != p) t.setPosition(p);
  writtenChange_ = t.changeCount();
  writtenPosition_ = t.position();
  wrotePose_ = true;
}

bool NavMeshAgent::warp(Vec3 position) {
  if (!isActiveAndEnabled() || !nav_ || !nav_->hasMesh()) return false;
  dtPolyRef ref = 0;
  Vec3 p{0};
  if (!nav_->locate(position - Vec3(0, baseOffset, 0), nav_->placeExtents(), ref, p)) return false;
  corridor_.reset(ref, &p.x);
  pos_ = steeringTarget_ = p;
  meshGeneration_ = nav_->generation();
  onMesh_ = true;
  onLink_ = false;
  link_ = {};
  wantsPath_ = pathPending_ = hasPath_ = false;
  velocity_ = desired_ = Vec3(0);
  writePose();
  return true;
}

float NavMeshAgent::pathLength(NavPath* out) const {
  if (out) {
    out->corners.clear();
    out->status = status_;
  }
  if (!onMesh_ || !hasPath_ || !nav_ || !nav_->query_) return 0.0f;
  float total = 0.0f;
  if (onLink_) {
    total += glm::distance(pos_, link_.end);
    if (out) out->corners.push_back(pos_);
  }
  std::vector<float>& buf = nav_->straight_;
  int n = 0;
  nav_->query_->findStraightPath(corridor_.getPos(), corridor_.getTarget(), corridor_.getPath(),
                                 corridor_.getPathCount(), buf.data(), nullptr, nullptr, &n,
                                 static_cast<int>(buf.size() / 3));
  for (int i = 0; i < n; ++i) {
    const Vec3 c(buf[i * 3], buf[i * 3 + 1], buf[i * 3 + 2]);
    if (i > 0) total += glm::distance(Vec3(buf[i * 3 - 3], buf[i * 3 - 2], buf[i * 3 - 1]), c);
    if (out) out->corners.push_back(c);
  }
  // Standing on the end reads as exactly 0: game code tests "<= 0".
  return total < kAtEnd ? 0.0f : total;
}

float NavMeshAgent::remainingDistance() const {
  if (pathPending_) return std::numeric_limits<float>::infinity();
  return pathLength(nullptr);
}

NavPath NavMeshAgent::path() const {
  NavPath out;
  pathLength(&out);
  return out;
}

bool NavMeshAgent::pathHasOffMeshLink() const {
  if (onLink_) return true;
  if (!onMesh_ || !hasPath_ || !nav_ || !nav_->mesh_) return false;
  const dtNavMesh& mesh = *nav_->mesh_;
  const dtPolyRef* refs = corridor_.getPath();
  for (int i = 0; i < corridor_.getPathCount(); ++i) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(mesh.getTileAndPolyByRef(refs[i], &tile, &poly)) &&
        poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
      return true;
  }
  return false;
}

}  // namespace eng
