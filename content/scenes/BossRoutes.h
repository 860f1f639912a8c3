#pragma once
// The ground vehicles' routes on the boss battlefield
// (content/maps/boss_routes.json): a circuit per vehicle kind and the route
// markers, trigger boxes tagged "Cube" or "cube" that the vehicles' drivers
// react to. Placing them hands the live director its jeep, tank and truck
// routes.

#include <string>

namespace eng {
class World;
}

class WavesSystem;

namespace content {

/// Places the routes and markers of `file` in `world`; the director's
/// jeepPaths, tankPaths and truckPaths get their circuits. A bad file, or a
/// route point or marker off the battlefield, is an error naming it.
void placeBossRoutes(eng::World& world, WavesSystem& director,
                     const std::string& file = std::string(QM_CONTENT_DIR) + "/maps/boss_routes.json");

}  // namespace content
