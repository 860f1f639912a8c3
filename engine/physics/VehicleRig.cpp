#include "engine/physics/VehicleRig.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayTest.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
namespace {

// The chassis's pivot (its centre of mass here) usually sits higher than a
// real car's; Bullet's roll influence below 1 keeps such cars on their wheels.
constexpr float kRollInfluence = 0.1f;

}  // namespace

// The suspension rays: the nearest solid collider below each wheel that is
// not part of the chassis, on a layer the wheel's layer collides with.
class VehicleRig::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(const PhysicsWorld& physics, const Rigidbody& chassis, const std::vector<WheelCollider*>& wheels)
      : physics_(physics), chassis_(chassis), wheels_(wheels), hits_(wheels.size(), nullptr) {}

  void startStep() { next_ = 0; }
  Collider* hit(size_t wheel) const { return hits_[wheel]; }

  // Bullet casts the wheels in order, once each per step.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const size_t i = next_ < wheels_.size() ? next_++ : wheels_.size() - 1;
    Ray ray(from, to, *this, wheels_[i]->gameObject().layer());
    bt::rayTest(*physics_.dynamics_, from, to, ray);
    hits_[i] = ray.collider;
    if (!ray.collider) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return ray.collider;
  }

 private:
  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    Ray(const btVector3& from, const btVector3& to, const Raycaster& r, int wheelLayer)
        : ClosestRayResultCallback(from, to), rig(r), layer(wheelLayer) {
      m_flags = bt::kRayFlags;
    }
    bool accepts(const Collider& c) const {
      return !c.isTrigger() && c.attachedRigidbody() != &rig.chassis_ &&
             rig.physics_.layersCollide(layer, c.gameObject().layer());
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == bt::kColliderObject) return accepts(*static_cast<const Collider*>(o->getUserPointer()));
      return o->getUserIndex() == bt::kBodyObject && o->getUserPointer() != &rig.chassis_;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      Collider* c = bt::colliderOf(r.m_collisionObject, r.m_localShapeInfo);
      if (!c || !accepts(*c)) return m_closestHitFraction;
      collider = c;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const Raycaster& rig;
    int layer;
    Collider* collider = nullptr;
  };

  const PhysicsWorld& physics_;
  const Rigidbody& chassis_;
  const std::vector<WheelCollider*>& wheels_;
  std::vector<Collider*> hits_;
  size_t next_ = 0;
};

VehicleRig::VehicleRig(PhysicsWorld& physics, Rigidbody& chassis, std::vector<WheelCollider*> wheels)
    : physics_(physics), chassis_(chassis), wheels_(std::move(wheels)) {
  raycaster_ = std::make_unique<Raycaster>(physics_, chassis_, wheels_);
  const btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_.body_.get(), raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
  // The axle points left so that Bullet's forward (up × axle) is +z.
  for (WheelCollider* w : wheels_)
    vehicle_->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                       std::max(0.0f, w->suspensionDistance), std::max(0.01f, w->radius), tuning, false);
}

VehicleRig::~VehicleRig() = default;

void VehicleRig::preStep(float dt) {
  // Wheels are placed from the chassis's transform, in which they sit.
  const Transform& frame = chassis_.transform();
  const Quat toChassis = glm::inverse(frame.rotation());
  const float mass = chassis_.mass();
  raycaster_->startStep();
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    const bool sane = std::isfinite(w.radius) && w.radius > 0.0f && std::isfinite(w.suspensionDistance) &&
                      std::isfinite(w.motorTorque) && std::isfinite(w.brakeTorque) && std::isfinite(w.steerAngle) &&
                      std::isfinite(w.suspensionSpring.spring) && std::isfinite(w.suspensionSpring.damper) &&
                      std::isfinite(w.friction);
    if (!sane && !w.warned_) {
      w.warned_ = true;
      Log::warning(fmt::format("WheelCollider on '{}': radius {}, suspension {}, torque {}/{}, steer {}: a value is "
                               "not valid; the wheel runs idle with a small radius",
                               w.gameObject().name, w.radius, w.suspensionDistance, w.motorTorque, w.brakeTorque,
                               w.steerAngle));
    }
    const float radius = sane ? w.radius : 0.05f;
    const int index = static_cast<int>(i);
    btWheelInfo& info = vehicle_->getWheelInfo(index);
    info.m_chassisConnectionPointCS = bt::toBt(toChassis * (w.transform().transformPoint(w.center) - frame.position()));
    info.m_wheelsRadius = radius;
    info.m_suspensionRestLength1 = sane ? std::max(0.0f, w.suspensionDistance) : 0.0f;
    info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
    // Bullet's suspension constants are per kilogram of chassis.
    info.m_suspensionStiffness = sane ? std::max(0.0f, w.suspensionSpring.spring) / mass : 0.0f;
    info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation =
        sane ? std::max(0.0f, w.suspensionSpring.damper) / mass : 0.0f;
    info.m_frictionSlip = sane ? std::max(0.0f, w.friction) : 0.0f;
    info.m_maxSuspensionForce = mass * 1000.0f;
    info.m_rollInfluence = kRollInfluence;
    vehicle_->applyEngineForce(sane ? w.motorTorque / radius : 0.0f, index);
    // Bullet brakes with an impulse per step.
    vehicle_->setBrake(sane ? std::max(0.0f, w.brakeTorque) / radius * dt : 0.0f, index);
    vehicle_->setSteeringValue(sane ? w.steerAngle * math::kDeg2Rad : 0.0f, index);
  }
  // The suspension and tyre impulses go in before the step, as wheel forces
  // act in a step, not after it: the step then adds gravity and moves the
  // body. (Bullet's own order, an action after the move, leaves a car at rest
  // reading one step of gravity, 0.2 m/s upward, as its velocity.)
  vehicle_->updateVehicle(dt);
}

void VehicleRig::postStep(float dt) {
  const Quat chassis = bt::toQuat(chassis_.body_->getWorldTransform().getRotation());
  for (size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    const int index = static_cast<int>(i);
    const btWheelInfo& info = vehicle_->getWheelInfo(index);
    w.grounded_ = info.m_raycastInfo.m_isInContact;
    w.rpm_ = dt > 0 ? info.m_deltaRotation / dt * 60.0f / (2.0f * math::kPi) : 0.0f;
    w.hit_ = WheelHit{};
    if (w.grounded_) {
      const Quat steered = chassis * math::angleAxis(info.m_steering * math::kRad2Deg, kUp);
      w.hit_.point = bt::toVec(info.m_raycastInfo.m_contactPointWS);
      w.hit_.normal = bt::toVec(info.m_raycastInfo.m_contactNormalWS);
      w.hit_.forwardDir = steered * kForward;
      w.hit_.sidewaysDir = steered * kRight;
      w.hit_.force = info.m_wheelsSuspensionForce;
      w.hit_.collider = raycaster_->hit(i);
    }
    // The wheel's pose on the chassis as it is after the step (this clears
    // Bullet's contact flag, read above).
    vehicle_->updateWheelTransform(index, false);
    w.posePosition_ = bt::toVec(info.m_worldTransform.getOrigin());
    w.poseRotation_ = bt::toQuat(info.m_worldTransform.getRotation());
    w.posed_ = true;
  }
}

}  // namespace eng
