#pragma once
// The driven body of a boss-mode ground vehicle: a rigid body on four wheel
// colliders, the car that turns throttle, steering and brake into wheel
// torques, the AI driver that chases a tracker round its circuit, the
// self-righting and an anti-roll bar on each axle. The ground-vehicle
// templates wear it; so may any template that carries a vehicle that is
// later let go to drive (a tank or truck a helicopter brings, a boss ship).

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace content {

/// The tracker the AI drivers chase: an object with a navigation agent.
inline constexpr const char* kVehicleTracker = "Vehicle Tracker";
inline constexpr const char* kTroopTruck = "Troop Truck";
/// The spline-path tank (its SplineMover wants a path) and its shell.
inline constexpr const char* kSplineTank = "Spline Tank";
inline constexpr const char* kTankShell = "Tank Shell";

struct DrivenBody {
  float mass = 1200.0f;        ///< kg
  float halfTrack = 0.9f;      ///< m from the middle to a wheel, sideways
  float halfWheelbase = 1.4f;  ///< m from the middle to an axle
  float wheelRadius = 0.4f;    ///< m
  float wheelTorque = 600.0f;  ///< N·m a wheel at full throttle
  float brakeTorque = 1500.0f;
  /// Height of the body's box above the ground it stands on.
  float clearance = 0.5f;
};

/// Fits the driven body onto `o` (its box collider, when it has one, is
/// lifted onto the wheels). The driver, the car and the self-righting are
/// switched on; a carried vehicle switches them off until it is let go.
void fitDrivenBody(eng::World& w, eng::GameObject& o, const DrivenBody& body);

/// Defines the tracker template (once per world).
void defineVehicleTracker(eng::World& world);

}  // namespace content
