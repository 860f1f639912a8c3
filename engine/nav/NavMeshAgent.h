#pragma once
// A navigation agent: walks its object along the world's navigation mesh to a
// destination.
//
// setDestination asks for a path; it is planned in the navigation update of
// the same frame (pathPending until then) and followed through a Detour path
// corridor: each frame the agent steers for the next corner, accelerates
// towards its speed, brakes for the end (autoBraking) and stops within
// stoppingDistance of it. At an off-mesh link it crosses on its own
// (autoTraverseOffMeshLink), in a time set by the link's kind and length and
// along an arc for leaps and drops, or waits on the link until
// completeOffMeshLink() is called, so an animation can carry it over.
//
// While enabled it sits on the mesh at its object's position (re-placed when
// the mesh is rebaked or something else moves the object: a change of the
// object's position is a teleport; turning it is not). Calls that need the
// mesh answer false or zero while the agent is disabled or off it.

#include <DetourPathCorridor.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshWorld.h"

namespace eng {

/// The link an agent stands on: where it got on and where it gets off.
struct OffMeshLinkData {
  Vec3 start{0};
  Vec3 end{0};
  uint32_t id = 0;  ///< the OffMeshLinkDef id given at the bake
  LinkKind kind = LinkKind::Vault;
  float duration = 0.0f;  ///< seconds a crossing of its own takes
  bool valid = false;
};

/// Seconds an agent takes to cross a link of that kind from `start` to `end`.
float linkCrossingSeconds(LinkKind kind, Vec3 start, Vec3 end);
/// Where a crossing from `start` to `end` stands at `fraction` (0..1) of its
/// time: a straight line for vaults and climbs, an arc for leaps and drops.
Vec3 linkCrossingPoint(LinkKind kind, Vec3 start, Vec3 end, float fraction);

class NavMeshAgent final : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;           ///< top speed, metres per second
  float acceleration = 8.0f;    ///< metres per second squared
  float angularSpeed = 120.0f;  ///< turn rate of the object, degrees per second
  float stoppingDistance = 0.0f;  ///< stop this far (along the path) from the end
  bool autoBraking = true;      ///< slow down so as to stop at the end, not pass it
  bool autoTraverseOffMeshLink = true;
  bool updatePosition = true;   ///< move the object's transform with the agent
  bool updateRotation = true;   ///< turn the object to face where it moves
  float baseOffset = 0.0f;      ///< height of the object's origin above the mesh

  /// False when the agent is disabled or cannot be placed on the mesh.
  bool setDestination(Vec3 target);
  /// The goal as it was asked for; once planned, the mesh point nearest it.
  Vec3 destination() const { return destination_; }
  /// Forgets the path; the agent coasts to a stop.
  void resetPath();

  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }

  /// Metres along the path to its end (exactly 0 on it, and without a path);
  /// infinity while a path is pending.
  float remainingDistance() const;
  bool pathPending() const { return pathPending_; }
  PathStatus pathStatus() const { return status_; }
  bool hasPath() const { return hasPath_; }
  /// The path left to walk, from the agent's position.
  NavPath path() const;
  /// True when the path left to walk crosses an off-mesh link.
  bool pathHasOffMeshLink() const;
  /// The corner the agent is heading for (its position when it has none).
  Vec3 steeringTarget() const { return steeringTarget_; }

  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  /// The velocity the agent steers for this frame, before acceleration.
  Vec3 desiredVelocity() const { return desired_; }
  /// Where the agent is (its object's origin), whether or not updatePosition
  /// lets it move the transform.
  Vec3 nextPosition() const { return pos_ + Vec3(0, baseOffset, 0); }

  /// Moves the agent to the mesh point nearest `position` and drops its path.
  bool warp(Vec3 position);
  bool isOnNavMesh() const { return onMesh_ && isActiveAndEnabled(); }
  bool isOnOffMeshLink() const { return onLink_; }
  OffMeshLinkData currentOffMeshLink() const;
  /// Puts an agent waiting on a link at the link's far end.
  void completeOffMeshLink();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class NavMeshWorld;

  void step(float dt);
  bool ensurePlaced();
  void plan();
  void steer(float dt);
  void crossLink(float dt);
  void finishLink();
  void turn(float dt);
  void writePose();
  void leave();
  float pathLength(NavPath* out) const;

  NavMeshWorld* nav_ = nullptr;  // set while registered
  dtPathCorridor corridor_;
  uint32_t meshGeneration_ = 0;
  bool onMesh_ = false;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool wantsPath_ = false;  // a destination is set (kept across re-placing)
  bool stopped_ = false;
  bool onLink_ = false;
  bool arrived_ = false;
  PathStatus status_ = PathStatus::Invalid;
  Vec3 destination_{0};
  Vec3 pos_{0};
  Vec3 velocity_{0};
  Vec3 desired_{0};
  Vec3 steeringTarget_{0};
  OffMeshLinkData link_;
  float linkElapsed_ = 0.0f;  // seconds into the crossing
  bool wrotePose_ = false;
  uint64_t writtenChange_ = 0;
  Vec3 writtenPosition_{0};
};

}  // namespace eng
