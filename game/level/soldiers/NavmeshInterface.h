#pragma once
// The soldier's wrapper around the engine's navigation agent. Each call
// forwards to the agent and answers false, zero or nothing while the agent
// is missing or disabled. `returnVel` is the velocity measured from the
// object's position change each frame.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace eng

namespace Marlowen {

class NavmeshInterface : public eng::Behaviour {
 public:
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Vec3 lastPos{0};
  eng::Vec3 returnVel{0};
  eng::Handle<eng::Transform> myTransform;

  void update() override;

  virtual void Initialize(eng::GameObject& gameObj);
  virtual void SetDestination(eng::Vec3 v);
  virtual bool ReachedDestination() const;
  virtual bool PathPartial() const;
  virtual eng::Vec3 GetDesiredVelocity() const;
  virtual bool PathPending() const;
  virtual bool HasPath() const;
  virtual std::vector<eng::Vec3> GetNavmeshVertices() const;
  virtual void SetSpeed(float f);
  virtual float GetSpeed() const;
  virtual void SetAcceleration(float f);
  virtual float GetAcceleration() const;
  virtual void SetStoppingDistance(float f);
  virtual float GetStoppingDistance() const;
  virtual float GetRemainingDistance() const;
  virtual bool OnNavmeshLink() const;
  virtual void CompleteOffMeshLink();
  virtual void DisableAgent();
  virtual void EnableAgent();
  virtual bool HaveOffMeshLinkInPath() const;

 protected:
  /// The agent while it is there and on.
  eng::NavMeshAgent* live() const;
};

}  // namespace Marlowen
