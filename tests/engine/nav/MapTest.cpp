/*
 * Checks how a JSON map becomes a Map, and how Map::build turns that into scene objects, colliders
 * and a baked navigation mesh. Parsing hands back either a map or an error text, so the tests
 * assert on the map and print the error before they read anything from it. Refused texts are
 * gathered in one table and share the helpers that wrap a box list into a whole document. The
 * building tests call build inside loadScene, keep its result in a local and run one frame before
 * they inspect the objects.
 */
#include "engine/nav/Map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// Without QM_SOURCE_DIR the path starts at the working directory, so the tests must then run from
// the source root.
std::string testMapPath() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/maps/test_map.json";
}

TEST(Map, the_test_map_loads_with_its_boxes_points_paths_and_vault) {
  const MapLoad load = Map::load(testMapPath());
  ASSERT_TRUE(load.map) << load.error;
  const Map& map = *load.map;
  EXPECT_EQ(map.name, "test_map");
  EXPECT_FLOAT_EQ(map.nav.agentRadius, 0.4f);
  EXPECT_FLOAT_EQ(map.nav.agentHeight, 1.8f);

  ASSERT_FALSE(map.boxes.empty());
  EXPECT_EQ(map.boxes.front().name, "Floor");
  EXPECT_EQ(map.boxes.front().size, Vec3(32, 0.5f, 20));
  int crates = 0, moving = 0;
  for (const MapBox& b : map.boxes) {
    // The comparison adds 1 or 0. The moving count is used again at the end, to leave those boxes
    // out of the expected triangles.
    crates += b.tag == "Cover";
    moving += !b.isStatic;
    if (b.name == "CrateB2") {
      EXPECT_EQ(b.rotation, Vec3(0, 30, 0));
    }
  }
  EXPECT_GE(crates, 5);
  EXPECT_EQ(moving, 1);

  for (const char* set : {"playerStarts", "spawnPoints", "coverPoints", "patrolNodes"})
    EXPECT_FALSE(map.points(set).empty()) << set;
  EXPECT_TRUE(map.points("noSuchSet").empty());
  EXPECT_EQ(map.points("playerStarts")[0].name, "StartA");
  EXPECT_FLOAT_EQ(map.points("playerStarts")[0].yaw, 90);
  EXPECT_EQ(map.points("spawnPoints")[0].position, Vec3(-13, 0, -7));  // the bare [x, y, z] form
  EXPECT_GE(map.path("doorRun").size(), 2u);

  ASSERT_EQ(map.links.size(), 1u);
  EXPECT_EQ(map.links[0].kind, LinkKind::Vault);
  const NavGeometry g = map.navGeometry();
  ASSERT_EQ(g.links().size(), 1u);
  EXPECT_EQ(g.links()[0].id, 0u);
  EXPECT_EQ(g.links()[0].kind, LinkKind::Vault);
  // A box has six faces of two triangles, and moving boxes are left out of the geometry: a map of
  // 10 boxes with one moving gives 12 * 9 = 108.
  EXPECT_EQ(g.triangleCount(), 12 * static_cast<int>(map.boxes.size() - moving));
}

// The text is an owned string because the cases are put together at run time, the nested one out
// of 400,000 brackets.
struct BadMap {
  const char* what;
  std::string text;
  std::vector<std::string> mentions;  // each must appear in the error
};

// `boxes` is the inside of the list, without its brackets, and may be empty. `extra` lands between
// the list and the closing brace, so it must bring its own leading comma, as in `, "nav": {...}`.
std::string withBoxes(const std::string& boxes, const std::string& extra = "") {
  return R"({"name": "m", "boxes": [)" + boxes + "]" + extra + "}";
}
// A valid box on its own, so that when a case adds something to it, the error can be put down to
// what was added.
const std::string kFloor = R"({"name": "Floor", "position": [0, 0, 0], "size": [10, 1, 10]})";

// The error must blame the narrowest record: `boxes[1] "Crate"` when the box has a name,
// `boxes[0]` when it has none, and `map` for faults of the top level.
TEST(Map, a_bad_file_stops_with_the_file_the_record_and_the_field) {
  // The grid cases follow from cells of 0.2 m. Field is 1500 x 100 m, so 7500 x 500 cells, over
  // the 4096 a side. Outpost stretches the grid from -5 to 9005 m, about 45,050 cells. Corner
  // makes it 710 m a side, so 3550 cells, which passes the side limit, but 3550 * 3550 is about
  // 12.6 million, over the total of 4,194,304. Of the far positions, 3e38 still fits a float and
  // 1e39 does not, yet both must be refused. The deeply nested case must end in an ordinary error,
  // not in an exhausted stack.
  const std::vector<BadMap> cases = {
      {"not json", "{\"name\": ", {"bad.json", "not valid JSON"}},
      {"number out of range", R"({"name": "m", "boxes": [{"position": [1e999, 0, 0]}]})", {"not valid JSON", "1e999"}},
      {"nested 200,000 deep", std::string(200000, '[') + std::string(200000, ']'), {"map", "must be an object"}},
      {"no name", R"({"boxes": [)" + kFloor + "]}", {"bad.json", "map", "\"name\"", "missing"}},
      {"no boxes", R"({"name": "m"})", {"map", "\"boxes\"", "missing"}},
      {"empty boxes", withBoxes(""), {"map", "\"boxes\"", "non-empty"}},
      {"unknown top field", withBoxes(kFloor, R"(, "spawns": [])"), {"map", "\"spawns\"", "unknown"}},
      {"size not three numbers", withBoxes(kFloor + R"(, {"name": "Crate", "position": [1, 0, 1], "size": [1, 1]})"),
       {"boxes[1] \"Crate\"", "\"size\"", "three positive numbers"}},
      {"zero size", withBoxes(R"({"position": [0, 0, 0], "size": [1, 0, 1]})"), {"boxes[0]", "\"size\""}},
      {"position missing", withBoxes(R"({"name": "Wall", "size": [1, 1, 1]})"),
       {"boxes[0] \"Wall\"", "\"position\"", "missing"}},
      {"position text", withBoxes(R"({"name": "Wall", "position": "here", "size": [1, 1, 1]})"),
       {"boxes[0] \"Wall\"", "\"position\""}},
      {"misspelt field", withBoxes(R"({"name": "Wall", "postion": [0, 0, 0], "size": [1, 1, 1]})"),
       {"boxes[0] \"Wall\"", "\"postion\"", "unknown"}},
      {"layer out of range", withBoxes(R"({"name": "Wall", "position": [0, 0, 0], "size": [1, 1, 1], "layer": 32})"),
       {"boxes[0] \"Wall\"", "\"layer\"", "[0, 31]"}},
      {"unknown layer name",
       withBoxes(R"({"name": "Wall", "position": [0, 0, 0], "size": [1, 1, 1], "layer": "Nowhere"})"),
       {"boxes[0] \"Wall\"", "\"layer\"", "Nowhere"}},
      {"static not bool", withBoxes(R"({"name": "Wall", "position": [0, 0, 0], "size": [1, 1, 1], "static": 1})"),
       {"boxes[0] \"Wall\"", "\"static\""}},
      {"bad nav", withBoxes(kFloor, R"(, "nav": {"agentRadius": -1})"), {"nav", "\"agentRadius\""}},
      {"slope of 90", withBoxes(kFloor, R"(, "nav": {"maxSlope": 90})"), {"nav", "\"maxSlope\""}},
      {"bad point", withBoxes(kFloor, R"(, "points": {"spawnPoints": [[0, 0, 0], [1, 2]]})"),
       {"points.spawnPoints[1]", "\"position\""}},
      {"point set not a list", withBoxes(kFloor, R"(, "points": {"coverPoints": 3})"), {"points", "\"coverPoints\""}},
      {"one-point path", withBoxes(kFloor, R"(, "paths": {"patrol": [[0, 0, 0]]})"), {"paths", "\"patrol\"", "2"}},
      {"link without kind",
       withBoxes(kFloor, R"(, "links": [{"name": "Vault", "start": [0, 0, 0], "end": [1, 0, 0]}])"),
       {"links[0] \"Vault\"", "\"kind\"", "missing"}},
      {"unknown link kind",
       withBoxes(kFloor, R"(, "links": [{"name": "Hop", "kind": "skip", "start": [0, 0, 0], "end": [1, 0, 0]}])"),
       {"links[0] \"Hop\"", "\"kind\"", "skip", "\"climb\""}},
      {"drop that goes up",
       withBoxes(kFloor, R"(, "links": [{"name": "Ledge", "kind": "drop", "start": [0, 0, 0], "end": [1, 2, 0]}])"),
       {"links[0] \"Ledge\"", "\"end\"", "below"}},
      {"drop both ways",
       withBoxes(kFloor, R"(, "links": [{"name": "Ledge", "kind": "drop", "start": [0, 2, 0], "end": [1, 0, 0],
                                          "bidirectional": true}])"),
       {"links[0] \"Ledge\"", "\"bidirectional\"", "one way"}},
      {"trigger that claims to move",
       withBoxes(kFloor, R"(, "triggers": [{"name": "Pit", "position": [0, 0, 0], "size": [1, 1, 1], "static": false}])"),
       {"triggers[0] \"Pit\"", "\"static\"", "unknown"}},
      {"trigger without size", withBoxes(kFloor, R"(, "triggers": [{"name": "Pit", "position": [0, 0, 0]}])"),
       {"triggers[0] \"Pit\"", "\"size\"", "missing"}},
      {"triggers not a list", withBoxes(kFloor, R"(, "triggers": {"Pit": 1})"), {"map", "\"triggers\""}},
      {"empty point tag", withBoxes(kFloor, R"(, "points": {"cover": [{"position": [0, 0, 0], "tag": ""}]})"),
       {"points.cover[0]", "\"tag\""}},
      {"tagged set without tag", withBoxes(kFloor, R"(, "points": {"cover": {"points": [[0, 0, 0]]}})"),
       {"points.cover", "\"tag\"", "missing"}},
      {"tagged set without points", withBoxes(kFloor, R"(, "points": {"cover": {"tag": "Cover", "points": []}})"),
       {"points.cover", "\"points\"", "at least 1"}},
      {"tagged set with a stray field",
       withBoxes(kFloor, R"(, "points": {"cover": {"tag": "Cover", "points": [[0, 0, 0]], "colour": 1}})"),
       {"points.cover", "\"colour\"", "unknown"}},

      // Bounds: nothing a bake or Bullet cannot hold gets past the loader.
      {"ten-kilometre floor", withBoxes(R"({"name": "Vast", "position": [0, 0, 0], "size": [10000, 1, 10000]})"),
       {"boxes[0] \"Vast\"", "\"size\"", "at most 2000"}},
      {"1e30 floor", withBoxes(R"({"name": "Vast", "position": [0, 0, 0], "size": [1e30, 1, 1e30]})"),
       {"boxes[0] \"Vast\"", "\"size\""}},
      {"box past the edge of the world", withBoxes(R"({"name": "Far", "position": [3e38, 0, 0], "size": [1, 1, 1]})"),
       {"boxes[0] \"Far\"", "\"position\"", "within 10000 m"}},
      {"box past float range", withBoxes(R"({"name": "Far", "position": [1e39, 0, 0], "size": [1, 1, 1]})"),
       {"boxes[0] \"Far\"", "\"position\""}},
      {"micro cells", withBoxes(kFloor, R"(, "nav": {"cellSize": 1e-6})"), {"nav", "\"cellSize\"", "[0.01, 5]"}},
      {"floor too big for its cells",
       withBoxes(R"({"name": "Field", "position": [0, 0, 0], "size": [1500, 1, 100]})"),
       {"boxes[0] \"Field\"", "\"size\"", "7500 x 500 cells", "at most 4096 a side"}},
      {"boxes spread too far apart",
       withBoxes(kFloor + R"(, {"name": "Outpost", "position": [9000, 0, 0], "size": [10, 1, 10]})"),
       {"boxes[1] \"Outpost\"", "\"position\"", "at most 4096 a side"}},
      {"boxes spread too wide in all",
       withBoxes(kFloor + R"(, {"name": "Corner", "position": [700, 0, 700], "size": [10, 1, 10]})"),
       {"boxes[1] \"Corner\"", "\"position\"", "cells (at most 4194304)"}},
      {"a tower too tall for its cells",
       withBoxes(R"({"name": "Spire", "position": [0, 0, 0], "size": [4, 1000, 4]})"),
       {"boxes[0] \"Spire\"", "\"size\"", "high (at most 8191)"}},
      {"point far out", withBoxes(kFloor, R"(, "points": {"spawns": [[0, 3e38, 0]]})"),
       {"points.spawns[0]", "\"position\"", "within 10000 m"}},
      {"link far out",
       withBoxes(kFloor, R"(, "links": [{"name": "Hop", "kind": "leap", "start": [0, 0, 0], "end": [-2e4, 0, 0]}])"),
       {"links[0] \"Hop\"", "\"end\"", "within 10000 m"}},
      {"trigger too big",
       withBoxes(kFloor, R"(, "triggers": [{"name": "Sky", "position": [0, 0, 0], "size": [1, 3000, 1]}])"),
       {"triggers[0] \"Sky\"", "\"size\"", "at most 2000"}},
      {"rotation past a turn", withBoxes(R"({"name": "Wall", "position": [0, 0, 0], "size": [1, 1, 1], "rotation": [0, 1e30, 0]})"),
       {"boxes[0] \"Wall\"", "\"rotation\""}},
      {"link to itself",
       withBoxes(kFloor, R"(, "links": [{"name": "Hop", "kind": "leap", "start": [0, 0, 0], "end": [0, 0, 0]}])"),
       {"links[0] \"Hop\"", "\"end\""}},
  };
  // The checks are EXPECTs labelled with `what`, so one wrong case does not hide those after it.
  for (const BadMap& c : cases) {
    const MapLoad load = Map::parse(c.text, "maps/bad.json");
    EXPECT_FALSE(load.map) << c.what;
    // A prefix test: the error has to open with the very path given to parse. The mentions below
    // may stand anywhere in the text and in any order.
    EXPECT_EQ(load.error.rfind("maps/bad.json: ", 0), 0u) << c.what << ": " << load.error;
    for (const std::string& m : c.mentions)
      EXPECT_NE(load.error.find(m), std::string::npos) << c.what << ": \"" << load.error << "\" lacks " << m;
  }
}

// The static Outpost at the same 9000 m is refused in the table above. The flag has to be written
// out here, since a box that leaves it out counts as static.
TEST(Map, moving_boxes_do_not_count_towards_the_navigation_grid) {
  // A far-off moving crate is no floor to walk on: it neither widens the
  // grid nor is refused for it.
  const MapLoad load =
      Map::parse(withBoxes(kFloor + R"(, {"name": "Drifter", "position": [9000, 0, 0], "size": [1, 1, 1], "static": false})"),
                 "m.json");
  EXPECT_TRUE(load.map) << load.error;
}

// The links in the text stand in the same order as `kinds`, because the loop compares them by
// index. None of them gives "bidirectional", which leaves the defaults to be checked at the end.
TEST(Map, every_link_kind_is_read_and_carried_into_the_geometry) {
  const MapLoad load = Map::parse(withBoxes(kFloor, R"(, "links": [
      {"name": "V", "kind": "vault", "start": [0, 0, 0], "end": [1, 0, 0]},
      {"name": "L", "kind": "leap", "start": [0, 0, 0], "end": [3, 0, 0]},
      {"name": "D", "kind": "drop", "start": [0, 2, 0], "end": [1, 0, 0]},
      {"name": "C", "kind": "climb", "start": [0, 0, 0], "end": [0, 4, 0.5]}])"),
                                  "m.json");
  ASSERT_TRUE(load.map) << load.error;
  const LinkKind kinds[] = {LinkKind::Vault, LinkKind::Leap, LinkKind::Drop, LinkKind::Climb};
  const NavGeometry g = load.map->navGeometry();
  // An assert, since the loop below indexes four entries.
  ASSERT_EQ(g.links().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(load.map->links[i].kind, kinds[i]);
    EXPECT_EQ(g.links()[i].kind, kinds[i]);
    // The name and the kind must convert both ways, or a kind written out by name could not be
    // read back.
    EXPECT_EQ(linkKindNamed(linkKindName(kinds[i])), kinds[i]);
  }
  // A drop goes one way unless the file says otherwise; the rest go both.
  EXPECT_FALSE(load.map->links[2].bidirectional);
  EXPECT_TRUE(load.map->links[1].bidirectional);
}

// Shared by the parsing and the building test. It has a trigger with a name and tag and one with
// neither, and both forms of a point set: an object whose tag covers its points, and a plain list
// whose points may carry their own. It is built from kFloor during static initialisation, so it
// must stay below kFloor in this file.
const std::string kZonesAndTags = withBoxes(kFloor, R"(,
    "triggers": [
      {"name": "Pit", "position": [3, -1, 0], "size": [2, 1, 2], "tag": "KillZone"},
      {"position": [-3, 1, 0], "size": [1, 2, 1], "rotation": [0, 45, 0], "layer": "Ignore Raycast"}
    ],
    "points": {
      "blueSpawns": {"tag": "Spawn", "points": [[1, 0, 1], {"name": "BlueDoor", "position": [2, 0, 1], "tag": "Door"}]},
      "cover": [{"name": "Crate", "position": [0, 0, 4], "tag": "Cover"}, [0, 0, -4]]
    })");

TEST(Map, triggers_and_point_tags_are_read_with_their_defaults) {
  const MapLoad load = Map::parse(kZonesAndTags, "zones.json");
  ASSERT_TRUE(load.map) << load.error;
  const Map& map = *load.map;
  EXPECT_EQ(map.boxes.size(), 1u);  // the triggers are not boxes to walk on
  ASSERT_EQ(map.triggers.size(), 2u);
  EXPECT_EQ(map.triggers[0].name, "Pit");
  EXPECT_EQ(map.triggers[0].tag, "KillZone");
  EXPECT_TRUE(map.triggers[0].isTrigger);
  // The default name takes the index in the list, not a count of nameless triggers: the second
  // entry is "Trigger 1" although it is the first without a name.
  EXPECT_EQ(map.triggers[1].name, "Trigger 1");
  EXPECT_EQ(map.triggers[1].layer, Layers::kIgnoreRaycast);
  // Twelve triangles are the floor alone, so the two triggers add nothing to walk on or around.
  EXPECT_EQ(map.navGeometry().triangleCount(), 12);

  const auto& blue = map.points("blueSpawns");
  ASSERT_EQ(blue.size(), 2u);
  EXPECT_EQ(blue[0].tag, "Spawn");  // the set's tag
  EXPECT_EQ(blue[1].tag, "Door");   // its own
  EXPECT_EQ(map.points("cover")[0].tag, "Cover");
  EXPECT_EQ(map.points("cover")[1].tag, "Untagged");
  // Matching goes by the tag a point ends up with. BlueDoor belongs to the set tagged "Spawn" but
  // overrides it with "Door", which leaves one match.
  ASSERT_EQ(map.taggedPoints("Spawn").size(), 1u);
  EXPECT_EQ(map.taggedPoints("Spawn")[0].position, Vec3(1, 0, 1));
  EXPECT_EQ(map.taggedPoints("Cover").size(), 1u);
  EXPECT_TRUE(map.taggedPoints("Nothing").empty());
}

// Uses the same text as the parsing test above, so the values expected on the objects can be
// compared with those read into the map.
TEST(Map, building_makes_trigger_colliders_and_tags_the_point_objects) {
  const MapLoad load = Map::parse(kZonesAndTags, "zones.json");
  ASSERT_TRUE(load.map) << load.error;
  test::SimHarness h;
  MapBuild built;
  // `built` is declared outside the lambda because build needs the world that loadScene passes in,
  // while the checks come after loadScene has returned.
  h.loadScene("Zones", [&](World& w) { built = load.map->build(w); });
  ASSERT_NE(built.root, nullptr);
  h.frames(1);

  // The path is relative to the map's root object: triggers are grouped under a child named
  // "Triggers", whereas solid boxes such as "Floor" hang directly below the root.
  Transform* pit = built.root->transform().find("Triggers/Pit");
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->gameObject().tag, "KillZone");
  EXPECT_EQ(pit->position(), Vec3(3, -1, 0));
  auto* box = pit->gameObject().getComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_TRUE(box->inWorld());
  EXPECT_EQ(box->size(), Vec3(2, 1, 2));
  // Moving boxes get a Rigidbody, but a trigger cannot be declared moving: the loader refuses
  // "static" on it as an unknown field.
  EXPECT_EQ(pit->gameObject().getComponent<Rigidbody>(), nullptr);
  Transform* other = built.root->transform().find("Triggers/Trigger 1");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->gameObject().layer(), Layers::kIgnoreRaycast);
  // A tolerance is needed because the angle is read back from a rotation and does not come out bit
  // for bit.
  EXPECT_NEAR(other->eulerAngles().y, 45, 0.01);
  EXPECT_TRUE(other->gameObject().getComponent<BoxCollider>()->isTrigger());
  // Solid boxes stay solid.
  EXPECT_FALSE(built.root->transform().find("Floor")->gameObject().getComponent<BoxCollider>()->isTrigger());

  // One object, not two: the tag on the object follows the same override as taggedPoints, so
  // BlueDoor is not among the spawns.
  EXPECT_EQ(h.world().findAllWithTag("Spawn").size(), 1u);
  EXPECT_EQ(h.world().find("BlueDoor")->tag, "Door");
  EXPECT_EQ(h.world().find("Crate")->tag, "Cover");
  // A nameless point is called after its set and its index in it, here the second entry of
  // "cover".
  EXPECT_EQ(h.world().find("cover 1")->tag, "Untagged");
}

TEST(Map, a_missing_file_is_named_in_the_error) {
  const MapLoad load = Map::load("/nonexistent/maps/gone.json");
  EXPECT_FALSE(load.map);
  EXPECT_NE(load.error.find("/nonexistent/maps/gone.json"), std::string::npos);
}

// A string is looked up among the layer names, and a number must lie in 0 to 31. The table above
// covers the refusals: layer 32 and the name "Nowhere".
TEST(Map, a_layer_may_be_given_by_name) {
  const MapLoad load =
      Map::parse(withBoxes(R"({"position": [0, 0, 0], "size": [1, 1, 1], "layer": "Ignore Raycast"})"), "m.json");
  ASSERT_TRUE(load.map) << load.error;
  EXPECT_EQ(load.map->boxes[0].layer, Layers::kIgnoreRaycast);
}

TEST(Map, defaults_fill_what_a_box_leaves_out) {
  const MapLoad load = Map::parse(withBoxes(R"({"position": [1, 2, 3], "size": [1, 1, 1]})"), "m.json");
  ASSERT_TRUE(load.map) << load.error;
  const MapBox& b = load.map->boxes[0];
  // Made from the index in the list, as for triggers.
  EXPECT_EQ(b.name, "Box 0");
  EXPECT_EQ(b.rotation, Vec3(0));
  EXPECT_EQ(b.layer, 0);
  EXPECT_EQ(b.tag, "Untagged");
  // This default matters beyond the collider: a box that says nothing about moving also goes into
  // the navigation geometry.
  EXPECT_TRUE(b.isStatic);
  // Compared with a default-constructed NavBakeSettings, not with a number, so the test holds when
  // that default is changed.
  EXPECT_FLOAT_EQ(load.map->nav.agentRadius, NavBakeSettings{}.agentRadius);
}

// Colliders and mesh must agree about where the obstacles are, or agents would walk into boxes
// they cannot pass. The test therefore checks the objects box by box and then probes the mesh
// around them.
TEST(Map, building_makes_a_collider_per_box_and_bakes_the_mesh_from_the_same_boxes) {
  const MapLoad load = Map::load(testMapPath());
  ASSERT_TRUE(load.map) << load.error;
  const Map& map = *load.map;
  test::SimHarness h;
  MapBuild built;
  h.loadScene("TestMap", [&](World& w) { built = map.build(w); });
  ASSERT_NE(built.root, nullptr);
  EXPECT_EQ(built.root->name, "test_map");
  EXPECT_EQ(built.nav, BakeStatus::Baked);
  h.frames(1);

  for (const MapBox& b : map.boxes) {
    // Adds the box name to the failures below, which would otherwise not tell which round of the
    // loop they belong to.
    SCOPED_TRACE(b.name);
    // Looked up by name, so boxes in the test map need distinct names; two sharing one would both
    // be compared with the same object.
    Transform* t = built.root->transform().find(b.name);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().tag, b.tag);
    EXPECT_EQ(t->gameObject().layer(), b.layer);
    auto* box = t->gameObject().getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), b.size);
    EXPECT_TRUE(box->inWorld());
    EXPECT_EQ(box->isStatic(), b.isStatic);
    // Checks both directions: a moving box must have a Rigidbody and a static one must not.
    EXPECT_EQ(t->gameObject().getComponent<Rigidbody>() != nullptr, !b.isStatic);
  }
  Transform* crate = built.root->transform().find("CrateB2");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->eulerAngles().y, 30, 0.01);

  // The mesh stops at the crates the colliders stand for.
  NavHit hit;
  NavMeshWorld& nav = h.world().system<NavMeshWorld>();
  // The first point is open floor and the second is where a crate stands. A mesh baked from the
  // floor alone would pass the first check and fail the second.
  EXPECT_TRUE(nav.samplePosition({-10, 0, -3}, 0.5f, hit));
  EXPECT_FALSE(nav.samplePosition({-6, 0, 0}, 0.5f, hit));

  GameObject* start = h.world().find("StartA");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->transform().position(), Vec3(-12, 0, -2));
  EXPECT_GT(start->transform().forward().x, 0.99f);  // yaw 90 faces +x
  EXPECT_EQ(start->transform().parent()->gameObject().name, "playerStarts");
  Transform* spawns = built.root->transform().find("spawnPoints");
  ASSERT_NE(spawns, nullptr);
  EXPECT_EQ(spawns->childCount(), static_cast<int>(map.points("spawnPoints").size()));
  // Children keep the order of the file, and a point without a name takes its set's name and its
  // index.
  EXPECT_EQ(spawns->child(1)->gameObject().name, "spawnPoints 1");
  Transform* doorRun = built.root->transform().find("Paths/doorRun");
  ASSERT_NE(doorRun, nullptr);
  EXPECT_EQ(doorRun->childCount(), static_cast<int>(map.path("doorRun").size()));
  // Each link gets an object under "Links" with its ends as children. The end is compared exactly:
  // the marker keeps the position from the file, while the mesh snaps link ends to its cells.
  Transform* vaultEnd = built.root->transform().find("Links/LowWallVault/End");
  ASSERT_NE(vaultEnd, nullptr);
  EXPECT_EQ(vaultEnd->position(), map.links[0].end);
}

}  // namespace
}  // namespace eng
