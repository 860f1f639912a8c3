/*
 * Turns a map's JSON into a Map, and a Map into game objects and baked navigation. parse() reads
 * the boxes and checks the grid they would make, then reads the optional triggers, points, paths
 * and links; exceptions from these checks end up as the error text of its result. load() only
 * fetches the text for it. build() creates a tree of objects under one root and then bakes from
 * navGeometry(), which reads the Map's own fields and not the created objects, so both must keep
 * treating those fields alike.
 */
#include "engine/nav/Map.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataRecord.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

using data::DataError;
using data::Json;
using data::Record;

// A point in the map: three numbers no farther out than the map may reach.
Vec3 coordinates(const Record& r, std::string_view field, const Json& value) {
  const Vec3 v = r.vec3Of(value, field, false);
  // Each axis is held to the limit on its own, and a value exactly at the limit passes.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(v[i]) > MapLimits::kMaxCoordinate)
      r.fail(field, fmt::format("must lie within {} m of the origin on every axis, got {}", MapLimits::kMaxCoordinate,
                                data::shown(value)));
  return v;
}

Vec3 coordinates(const Record& r, std::string_view field) { return coordinates(r, field, r.require(field)); }

NavBakeSettings readNav(const std::string& file, const Json& j) {
  Record r(file, "nav", j);
  r.allow({"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "minRegionArea"});
  // The fallback values come from NavBakeSettings itself, so a field left out of the map keeps the
  // struct's default.
  NavBakeSettings s;
  s.agentRadius = r.numberOr("agentRadius", s.agentRadius, 0.0f, 10.0f, true);
  s.agentHeight = r.numberOr("agentHeight", s.agentHeight, 0.0f, 20.0f, true);
  s.maxClimb = r.numberOr("maxClimb", s.maxClimb, 0.0f, 10.0f);
  s.maxSlope = r.numberOr("maxSlope", s.maxSlope, 0.0f, 90.0f, false, true);
  // A centimetre is finer than any walk needs; finer cells only make the
  // grid past what a bake can hold.
  s.cellSize = r.numberOr("cellSize", s.cellSize, 0.01f, 5.0f);
  s.cellHeight = r.numberOr("cellHeight", s.cellHeight, 0.01f, 5.0f);
  s.minRegionArea = r.numberOr("minRegionArea", s.minRegionArea, 0.0f, 1e6f);
  return s;
}

MapBox readBox(const std::string& file, const Json& j, const char* section, size_t index, bool trigger) {
  Record r(file, fmt::format("{}[{}]", section, index), j);
  MapBox b;
  b.isTrigger = trigger;
  b.name = r.textOr("name", fmt::format("{} {}", trigger ? "Trigger" : "Box", index));
  // Once the name is known it joins the record's name, so later messages read like boxes[3]
  // "Wall". A box without a name goes by its index alone.
  if (r.find("name")) r.rename(fmt::format("{}[{}] \"{}\"", section, index, b.name));
  // A trigger has no "static" key. Its isStatic keeps the default, which nothing here reads, since
  // the grid check, navGeometry() and the Rigidbody choice look at the boxes only.
  if (trigger)
    r.allow({"name", "position", "size", "rotation", "layer", "tag"});
  else
    r.allow({"name", "position", "size", "rotation", "layer", "tag", "static"});
  b.position = coordinates(r, "position");
  b.size = r.vec3("size", true);
  for (int i = 0; i < 3; ++i)
    if (b.size[i] > MapLimits::kMaxBoxSize)
      r.fail("size", fmt::format("must be at most {} m along every axis, got {}", MapLimits::kMaxBoxSize,
                                 data::shown(*r.find("size"))));
  b.rotation = r.vec3Or("rotation", b.rotation);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(b.rotation[i]) > 360.0f)
      r.fail("rotation", fmt::format("must be three angles in [-360, 360] degrees, got {}",
                                     data::shown(*r.find("rotation"))));
  // A string is looked up as a layer name. Anything else, a missing field included, goes to
  // integerOr() with the default and the range 0 to kCount - 1.
  if (const Json* layer = r.find("layer"); layer && layer->is_string()) {
    b.layer = Layers::index(layer->get<std::string>());
    if (b.layer < 0) r.fail("layer", fmt::format("no layer is named \"{}\"", layer->get<std::string>()));
  } else {
    b.layer = r.integerOr("layer", b.layer, 0, Layers::kCount - 1);
  }
  b.tag = r.textOr("tag", b.tag);
  if (!trigger) b.isStatic = r.flagOr("static", b.isStatic);
  return b;
}

MapPoint readPoint(const std::string& file, const Json& j, const std::string& record, const std::string& tag) {
  MapPoint p;
  p.tag = tag;
  if (j.is_array()) {
    // A bare [x, y, z] has no fields to read, so an empty object takes the record's place and
    // errors are still reported under the point's name. Only the position and the set's tag are
    // filled in.
    const Json holder = Json::object();
    Record r(file, record, holder);
    p.position = coordinates(r, "position", j);
    return p;
  }
  Record r(file, record, j);
  r.allow({"name", "position", "yaw", "tag"});
  p.name = r.textOr("name", "");
  p.position = coordinates(r, "position");
  p.yaw = r.numberOr("yaw", 0.0f, -360.0f, 360.0f);
  p.tag = r.textOr("tag", p.tag);
  return p;
}

// Serves both "points", with a minimum of 1, and "paths", with a minimum of 2. The result is
// sorted by set name, not by the order in the file, while the points within a set keep their
// order, which a path depends on.
std::map<std::string, std::vector<MapPoint>, std::less<>> readPointSets(const std::string& file, const Json& j,
                                                                         const char* section, size_t minPoints) {
  Record r(file, section, j);
  std::map<std::string, std::vector<MapPoint>, std::less<>> out;
  const std::string mustBe = fmt::format("must be a list of at least {} point(s)", minPoints);
  for (const auto& item : j.items()) {
    const std::string setName = fmt::format("{}.{}", section, item.key());
    // This starts at the whole set and moves to its "points" when the set is an object, so one
    // loop below reads both forms.
    const Json* list = &item.value();
    std::string tag = "Untagged";
    if (list->is_object()) {
      // {"tag": "Cover", "points": [...]}: the set's tag for points without one.
      Record set(file, setName, *list);
      set.allow({"tag", "points"});
      tag = set.text("tag");
      list = &set.require("points");
      if (!list->is_array() || list->size() < minPoints) set.fail("points", mustBe);
    } else if (!list->is_array() || list->size() < minPoints) {
      r.fail(item.key(), mustBe + ", or {\"tag\": ..., \"points\": [...]}");
    }
    auto& points = out[item.key()];
    for (size_t i = 0; i < list->size(); ++i)
      points.push_back(readPoint(file, (*list)[i], fmt::format("{}[{}]", setName, i), tag));
  }
  return out;
}

MapLink readLink(const std::string& file, const Json& j, size_t index) {
  Record r(file, fmt::format("links[{}]", index), j);
  MapLink l;
  l.name = r.text("name");
  // Renamed before the remaining keys are checked, so a complaint about them already names the
  // link.
  r.rename(fmt::format("links[{}] \"{}\"", index, l.name));
  r.allow({"name", "kind", "start", "end", "bidirectional"});
  const std::string kind = r.text("kind");
  const std::optional<LinkKind> known = linkKindNamed(kind);
  if (!known) r.fail("kind", fmt::format("must be \"vault\", \"leap\", \"drop\" or \"climb\", got \"{}\"", kind));
  l.kind = *known;
  l.start = coordinates(r, "start");
  l.end = coordinates(r, "end");
  // Ends less than 0.01 m apart count as the same point.
  if (glm::distance(l.start, l.end) < 0.01f) r.fail("end", "must differ from start");
  // Nobody drops upwards: a drop goes down, one way.
  const bool drop = l.kind == LinkKind::Drop;
  // Level ends are refused too: with both at y = 2, the test 2 < 2 is false.
  if (drop && !(l.end.y < l.start.y)) r.fail("end", "a drop must end below its start");
  // The default follows the kind: a drop is one-way and the others two-way. A drop may say false
  // or nothing, and one that says true fails on the next line.
  l.bidirectional = r.flagOr("bidirectional", !drop);
  if (drop && l.bidirectional) r.fail("bidirectional", "a drop goes one way only");
  return l;
}

// The static boxes make the navigation grid; the first box that takes it
// past what a bake holds is named, by its size when it is too big alone.
void checkNavGrid(const std::string& file, const Map& map, const Json& boxes) {
  // The bounds start inside out, so the first static box replaces both corners.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (size_t i = 0; i < map.boxes.size(); ++i) {
    const MapBox& b = map.boxes[i];
    // Only static boxes reach navGeometry(), so only they count towards the grid.
    if (!b.isStatic) continue;
    const glm::mat3 turn = glm::mat3_cast(math::euler(b.rotation));
    Vec3 reach(0);
    // Half the size of the upright box that encloses the turned one: each turned axis adds its
    // absolute components times half its length. A 4 x 2 x 2 box turned 90 degrees about y has its
    // long side along z, so its reach changes from (2, 1, 1) to (1, 1, 2).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * (b.size[axis] * 0.5f);
    const std::string alone = navGridOverLimits(b.position - reach, b.position + reach, map.nav);
    lo = glm::min(lo, b.position - reach);
    hi = glm::max(hi, b.position + reach);
    // An empty text means that the grid fits. A box too big alone keeps its own text, and the
    // bounds so far are then not tested.
    const std::string together = alone.empty() ? navGridOverLimits(lo, hi, map.nav) : alone;
    if (together.empty()) continue;
    // The map's boxes were filled one for one from the JSON list, so the same index finds this box
    // in both.
    Record r(file, fmt::format("boxes[{}] \"{}\"", i, b.name), boxes[i]);
    if (!alone.empty()) r.fail("size", fmt::format("makes {} (nav.cellSize and nav.cellHeight set the cells)", alone));
    r.fail("position", fmt::format("stretches the map's static boxes to {}", together));
  }
}

}  // namespace

MapLoad Map::parse(std::string_view text, const std::string& file) {
  MapLoad out;
  Json j;
  try {
    j = eng::data::parse(text, file);
  } catch (const DataError& e) {
    out.error = e.what();
    return out;
  }
  try {
    Record r(file, "map", j);
    r.allow({"name", "note", "nav", "boxes", "triggers", "points", "paths", "links"});
    // Filled as a local and moved into the result only after the last check, so a failed parse
    // does not hand out half a map.
    Map map;
    map.file = file;
    map.name = r.text("name");
    // The note is read for its check alone and not kept.
    r.textOr("note", "");
    if (const Json* nav = r.find("nav")) map.nav = readNav(file, *nav);
    const Json& boxes = r.require("boxes");
    if (!boxes.is_array() || boxes.empty()) r.fail("boxes", "must be a non-empty list of boxes");
    for (size_t i = 0; i < boxes.size(); ++i) map.boxes.push_back(readBox(file, boxes[i], "boxes", i, false));
    // This needs the nav settings and all the boxes, so it cannot run before both are read.
    checkNavGrid(file, map, boxes);
    if (const Json* triggers = r.find("triggers")) {
      if (!triggers->is_array()) r.fail("triggers", "must be a list of boxes");
      for (size_t i = 0; i < triggers->size(); ++i)
        map.triggers.push_back(readBox(file, (*triggers)[i], "triggers", i, true));
    }
    if (const Json* points = r.find("points")) map.pointSets = readPointSets(file, *points, "points", 1);
    if (const Json* paths = r.find("paths")) map.paths = readPointSets(file, *paths, "paths", 2);
    if (const Json* links = r.find("links")) {
      if (!links->is_array()) r.fail("links", "must be a list of links");
      for (size_t i = 0; i < links->size(); ++i) map.links.push_back(readLink(file, (*links)[i], i));
    }
    out.map = std::move(map);
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    // A JSON library error does not know the file, so its name is put in front.
    out.error = fmt::format("{}: {}", file, e.what());
  }
  return out;
}

MapLoad Map::load(const std::string& path) {
  const std::optional<std::string> text = eng::data::readFile(path);
  if (!text) {
    MapLoad out;
    out.error = fmt::format("{}: cannot open the map file", path);
    return out;
  }
  return parse(*text, path);
}

const std::vector<MapPoint>& Map::points(std::string_view set) const {
  // An unknown name gives this shared empty list. It is static because the function returns a
  // reference, which must outlive the call.
  static const std::vector<MapPoint> kNone;
  auto it = pointSets.find(set);
  return it == pointSets.end() ? kNone : it->second;
}

const std::vector<MapPoint>& Map::path(std::string_view pathName) const {
  static const std::vector<MapPoint> kNone;
  auto it = paths.find(pathName);
  return it == paths.end() ? kNone : it->second;
}

// Returns copies, set by set in name order, with each set's points in their own order. Paths are
// not searched, although their nodes carry tags too.
std::vector<MapPoint> Map::taggedPoints(std::string_view tag) const {
  std::vector<MapPoint> out;
  for (const auto& [set, points] : pointSets)
    for (const MapPoint& p : points)
      if (p.tag == tag) out.push_back(p);
  return out;
}

NavGeometry Map::navGeometry() const {
  NavGeometry g;
  for (const MapBox& b : boxes)
    if (b.isStatic) g.addBox(b.position, b.size, math::euler(b.rotation));
  for (size_t i = 0; i < links.size(); ++i) {
    OffMeshLinkDef def;
    def.start = links[i].start;
    def.end = links[i].end;
    def.bidirectional = links[i].bidirectional;
    def.kind = links[i].kind;
    // The id is the link's index in links, which leads from an off-mesh link back to its MapLink.
    // Reordering links after a bake would break that match.
    def.id = static_cast<uint32_t>(i);
    g.addLink(def);
  }
  return g;
}

namespace {

GameObject& place(World& world, const std::string& name, Transform& parent, Vec3 position, float yaw) {
  GameObject& o = world.create(name, &parent);
  o.transform().setPositionAndRotation(position, math::euler(0.0f, yaw, 0.0f));
  return o;
}

void placeGroup(World& world, Transform& parent, const std::string& group, const std::vector<MapPoint>& points) {
  Transform& holder = world.create(group, &parent).transform();
  for (size_t i = 0; i < points.size(); ++i) {
    const MapPoint& p = points[i];
    // An unnamed point is called after its group and index, so the first one in "Cover" becomes
    // "Cover 0".
    place(world, p.name.empty() ? fmt::format("{} {}", group, i) : p.name, holder, p.position, p.yaw).tag = p.tag;
  }
}

// Serves boxes and triggers alike. A Rigidbody is left to the caller, because only boxes that are
// not static get one.
GameObject& placeBox(World& world, Transform& parent, const MapBox& b) {
  GameObject& o = world.create(b.name, &parent);
  o.tag = b.tag;
  o.setLayer(b.layer);
  o.transform().setPositionAndRotation(b.position, math::euler(b.rotation));
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.setSize(b.size);
  if (b.isTrigger) box.setTrigger(true);
  return o;
}

}  // namespace

MapBuild Map::build(World& world) const {
  MapBuild out;
  {
    // Colliders wake once their sizes are set.
    World::BuildScope scope(world);
    GameObject& root = world.create(name);
    out.root = &root;
    Transform& top = root.transform();
    for (const MapBox& b : boxes) {
      GameObject& o = placeBox(world, top, b);
      // A box that can move gets a body here and is left out of the navigation geometry, so the
      // bake does not treat its starting place as fixed.
      if (!b.isStatic) o.addComponent<Rigidbody>();
    }
    if (!triggers.empty()) {
      Transform& holder = world.create("Triggers", &top).transform();
      for (const MapBox& b : triggers) placeBox(world, holder, b);
    }
    // Point sets hang straight under the root, while triggers, paths and links each get a holder
    // object, made only when there is something to put in it.
    for (const auto& [set, points] : pointSets) placeGroup(world, top, set, points);
    if (!paths.empty()) {
      Transform& holder = world.create("Paths", &top).transform();
      for (const auto& [pathName, nodes] : paths) placeGroup(world, holder, pathName, nodes);
    }
    if (!links.empty()) {
      Transform& holder = world.create("Links", &top).transform();
      for (const MapLink& l : links) {
        Transform& start = place(world, l.name, holder, l.start, 0.0f).transform();
        // The end is passed as the map gives it, not as an offset from the start, although the
        // start object is its parent.
        place(world, "End", start, l.end, 0.0f);
      }
    }
  }
  // The bake comes after the build scope has closed. It takes in the static boxes and the links;
  // triggers, points and paths have no part in it.
  out.nav = world.system<NavMeshWorld>().bake(navGeometry(), nav);
  return out;
}

}  // namespace eng
