#pragma once
// A level's layout as a designer writes it: a JSON file of boxes (floors,
// walls, crates), trigger boxes (zones that notice who enters), named point
// sets (player starts, spawn points, cover points, patrol nodes), named
// paths and off-mesh links (vaults, leaps, drops, climbs). One description
// feeds both the colliders and the navigation mesh.
//
//   {
//     "name": "test_map",
//     "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
//     "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [32, 0.5, 20],
//                "rotation": [0, 0, 0], "layer": 0, "tag": "Untagged", "static": true}],
//     "triggers": [{"name": "Pit", "position": [0, -2, 0], "size": [4, 1, 4], "tag": "KillZone"}],
//     "points": {"spawnPoints": [[1, 0, 2], {"name": "Door", "position": [0, 0, 0], "yaw": 90, "tag": "Spawn"}],
//                "coverPoints": {"tag": "Cover", "points": [[3, 0, 1]]}},
//     "paths": {"patrolA": [[0, 0, 0], [4, 0, 0]]},
//     "links": [{"name": "Vault", "kind": "vault", "start": [9, 0, 0], "end": [11, 0, 0]}]
//   }
//
// A point set is a list of points, or {"tag": ..., "points": [...]} to tag
// every point of it that names no tag of its own. A drop link goes one way,
// down.
//
// Loading checks every field; a bad file is an error naming the file, the
// record and the field. Unknown fields are errors too (a misspelt key would
// otherwise be silently ignored). Positions, sizes and the navigation grid
// they make are bounded (MapLimits): a map past them is refused, not baked.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBaker.h"

namespace eng {

class GameObject;
class World;

/// How far a map may reach, so that its colliders stay in Bullet's range and
/// its navigation mesh in what one baked tile holds (NavGridLimits).
struct MapLimits {
  static constexpr float kMaxCoordinate = 10000.0f;  ///< metres from the origin along any axis
  static constexpr float kMaxBoxSize = 2000.0f;      ///< metres along any axis of one box
};

struct MapBox {
  std::string name;
  Vec3 position{0};
  Vec3 size{1};
  Vec3 rotation{0};  ///< Euler angles, degrees
  int layer = 0;  ///< a number 0-31 or a layer name in the file
  std::string tag = "Untagged";
  bool isStatic = true;  ///< static boxes are baked into the navigation mesh
  bool isTrigger = false;  ///< a trigger zone: noticed, not collided with, never baked
};

struct MapPoint {
  std::string name;
  Vec3 position{0};
  float yaw = 0.0f;  ///< facing, degrees about +y
  std::string tag = "Untagged";  ///< the tag of the object built for it
};

struct MapLink {
  std::string name;
  LinkKind kind = LinkKind::Vault;
  Vec3 start{0};
  Vec3 end{0};
  bool bidirectional = true;
};

struct MapLoad;

struct MapBuild {
  GameObject* root = nullptr;
  BakeStatus nav = BakeStatus::Failed;
};

class Map {
 public:
  std::string name;
  std::string file;
  NavBakeSettings nav;
  std::vector<MapBox> boxes;
  std::vector<MapBox> triggers;  ///< every one with isTrigger set
  std::map<std::string, std::vector<MapPoint>, std::less<>> pointSets;
  std::map<std::string, std::vector<MapPoint>, std::less<>> paths;
  std::vector<MapLink> links;

  static MapLoad load(const std::string& path);
  /// Parses map text; `file` names it in error messages.
  static MapLoad parse(std::string_view text, const std::string& file);

  /// The named point set or path; empty when the map has none of that name.
  const std::vector<MapPoint>& points(std::string_view set) const;
  const std::vector<MapPoint>& path(std::string_view name) const;
  /// Every point of the point sets with that tag, set by set in name order.
  std::vector<MapPoint> taggedPoints(std::string_view tag) const;

  /// The static boxes and the links, as the navigation mesh is baked from.
  /// A link's id is its index in `links`.
  NavGeometry navGeometry() const;

  /// Creates the map's objects under one root named after the map: a box
  /// collider per box (moving boxes get a rigid body), a trigger box collider
  /// per trigger (under "Triggers"), an empty object per point (with its
  /// tag), path node and link; then bakes the world's navigation mesh.
  MapBuild build(World& world) const;
};

struct MapLoad {
  std::optional<Map> map;
  std::string error;  ///< "file: record: field ...: what is wrong" when map is empty
};

}  // namespace eng
