#pragma once
// The ground vehicles' routes on the boss battlefield
// (content/maps/boss_routes.json): a circuit per vehicle kind and the route
// markers, trigger boxes tagged "Cube" or "cube" that the vehicles' drivers
// react to. Placing them hands the live director its jeep, tank and truck
// routes.

#include <string>

#include <vector>

namespace eng {
class SplinePath;
class Transform;
class World;
}  // namespace eng

class WavesSystem;

namespace content {

inline constexpr const char* kStarJeepRoute = "Star Jeep Route";
inline constexpr const char* kMiniTankRoute = "Mini Tank Route";
inline constexpr const char* kSplineTankPath = "Spline Tank Path";
/// A spline-path point where the tank stops and fires.
inline constexpr const char* kTankFireTag = "TankFire";

/// What the director does not hold: the star jeep's and the mini tank's
/// circuits (route objects, by the names above) and the spline tank's path
/// with the waypoints it fires at.
struct BossRoutes {
  eng::Transform* starJeep = nullptr;
  eng::Transform* miniTank = nullptr;
  eng::SplinePath* splineTank = nullptr;
  std::vector<int> tankFirePoints;
};

/// Places the routes and markers of `file` in `world`; the director's
/// jeepPaths, tankPaths and truckPaths get their circuits. A bad file, or a
/// route point or marker off the battlefield, is an error naming it.
BossRoutes placeBossRoutes(eng::World& world, WavesSystem& director,
                           const std::string& file = std::string(QM_CONTENT_DIR) + "/maps/boss_routes.json");

/// The boss level in test mode with the vehicles the live waves do not
/// send driving their routes: a troop truck, a star jeep, a mini tank and
/// the spline-path tank. A probe logs what they do ("boss vehicles: ...").
inline constexpr const char* kBossVehiclesTestScene = "Boss Vehicles Test";
void buildBossVehiclesTest(eng::World& world);

}  // namespace content
