#pragma once
// The boss scene's drop aircraft: the flight path "dropAircraft" of
// content/maps/boss_aircraft.json as a scene object, and the aircraft
// template the organiser copies for each drop. The template is made for the
// scene that is loading, so each copy keeps the scene's path, table, aim
// point and hit marker; the path's event at its waypoint named "Drop" calls
// "EnableAiVehical". The aircraft's name and speed are the tuning of
// content/data/boss_enemies.json.

#include <memory>

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

struct ScriptableObj;

namespace content {

/// Lays the path in the scene and (re)defines the drop aircraft template
/// for it; a bad path file stops the load with its message.
void addBossDropAircraft(eng::World& world, std::shared_ptr<const ScriptableObj> enemies, eng::Transform* player,
                         eng::GameObject* crosshair);

}  // namespace content
