#pragma once
// A level's layout as a designer writes it: a JSON file of boxes (floors,
// walls, crates) and named point sets (player starts, spawn points, cover
// points, patrol nodes), named paths and off-mesh links (vaults, leaps).
// One description feeds both the colliders and the navigation mesh.
//
//   {
//     "name": "test_map",
//     "nav": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45},
//     "boxes": [{"name": "Floor", "position": [0, -0.25, 0], "size": [32, 0.5, 20],
//                "rotation": [0, 0, 0], "layer": 0, "tag": "Untagged", "static": true}],
//     "points": {"spawnPoints": [[1, 0, 2], {"name": "Door", "position": [0, 0, 0], "yaw": 90}]},
//     "paths": {"patrolA": [[0, 0, 0], [4, 0, 0]]},
//     "links": [{"name": "Vault", "kind": "vault", "start": [9, 0, 0], "end": [11, 0, 0]}]
//   }
//
// Loading checks every field; a bad file is an error naming the file, the
// record and the field. Unknown fields are errors too (a misspelt key would
// otherwise be silently ignored).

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

struct MapBox {
  std::string name;
  Vec3 position{0};
  Vec3 size{1};
  Vec3 rotation{0};  ///< Euler angles, degrees
  int layer = 0;  ///< a number 0-31 or a layer name in the file
  std::string tag = "Untagged";
  bool isStatic = true;  ///< static boxes are baked into the navigation mesh
};

struct MapPoint {
  std::string name;
  Vec3 position{0};
  float yaw = 0.0f;  ///< facing, degrees about +y
};

struct MapLink {
  std::string name;
  std::string kind;  ///< "vault", "leap" or "drop"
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
  std::map<std::string, std::vector<MapPoint>, std::less<>> pointSets;
  std::map<std::string, std::vector<MapPoint>, std::less<>> paths;
  std::vector<MapLink> links;

  static MapLoad load(const std::string& path);
  /// Parses map text; `file` names it in error messages.
  static MapLoad parse(std::string_view text, const std::string& file);

  /// The named point set or path; empty when the map has none of that name.
  const std::vector<MapPoint>& points(std::string_view set) const;
  const std::vector<MapPoint>& path(std::string_view name) const;

  /// The static boxes and the links, as the navigation mesh is baked from.
  /// A link's id is its index in `links`.
  NavGeometry navGeometry() const;

  /// Creates the map's objects under one root named after the map: a box
  /// collider per box (moving boxes get a rigid body), an empty object per
  /// point, path node and link; then bakes the world's navigation mesh.
  MapBuild build(World& world) const;
};

struct MapLoad {
  std::optional<Map> map;
  std::string error;  ///< "file: record: field ...: what is wrong" when map is empty
};

}  // namespace eng
