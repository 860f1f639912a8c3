#include "engine/nav/Map.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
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

NavBakeSettings readNav(const std::string& file, const Json& j) {
  Record r(file, "nav", j);
  r.allow({"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "minRegionArea"});
  NavBakeSettings s;
  s.agentRadius = r.numberOr("agentRadius", s.agentRadius, 0.0f, 10.0f, true);
  s.agentHeight = r.numberOr("agentHeight", s.agentHeight, 0.0f, 20.0f, true);
  s.maxClimb = r.numberOr("maxClimb", s.maxClimb, 0.0f, 10.0f);
  s.maxSlope = r.numberOr("maxSlope", s.maxSlope, 0.0f, 90.0f, false, true);
  s.cellSize = r.numberOr("cellSize", s.cellSize, 0.0f, 5.0f, true);
  s.cellHeight = r.numberOr("cellHeight", s.cellHeight, 0.0f, 5.0f, true);
  s.minRegionArea = r.numberOr("minRegionArea", s.minRegionArea, 0.0f, 1e6f);
  return s;
}

MapBox readBox(const std::string& file, const Json& j, size_t index) {
  Record r(file, fmt::format("boxes[{}]", index), j);
  MapBox b;
  b.name = r.textOr("name", fmt::format("Box {}", index));
  if (r.find("name")) r.rename(fmt::format("boxes[{}] \"{}\"", index, b.name));
  r.allow({"name", "position", "size", "rotation", "layer", "tag", "static"});
  b.position = r.vec3("position");
  b.size = r.vec3("size", true);
  b.rotation = r.vec3Or("rotation", b.rotation);
  if (const Json* layer = r.find("layer"); layer && layer->is_string()) {
    b.layer = Layers::index(layer->get<std::string>());
    if (b.layer < 0) r.fail("layer", fmt::format("no layer is named \"{}\"", layer->get<std::string>()));
  } else {
    b.layer = r.integerOr("layer", b.layer, 0, Layers::kCount - 1);
  }
  b.tag = r.textOr("tag", b.tag);
  b.isStatic = r.flagOr("static", b.isStatic);
  return b;
}

MapPoint readPoint(const std::string& file, const Json& j, const std::string& record) {
  MapPoint p;
  if (j.is_array()) {
    const Json holder = Json::object();
    Record r(file, record, holder);
    p.position = r.vec3Of(j, "position", false);
    return p;
  }
  Record r(file, record, j);
  r.allow({"name", "position", "yaw"});
  p.name = r.textOr("name", "");
  p.position = r.vec3("position");
  p.yaw = r.numberOr("yaw", 0.0f, -360.0f, 360.0f);
  return p;
}

std::map<std::string, std::vector<MapPoint>, std::less<>> readPointSets(const std::string& file, const Json& j,
                                                                         const char* section, size_t minPoints) {
  Record r(file, section, j);
  std::map<std::string, std::vector<MapPoint>, std::less<>> out;
  for (const auto& item : j.items()) {
    if (!item.value().is_array() || item.value().size() < minPoints)
      r.fail(item.key(), fmt::format("must be a list of at least {} point(s)", minPoints));
    auto& points = out[item.key()];
    for (size_t i = 0; i < item.value().size(); ++i)
      points.push_back(readPoint(file, item.value()[i], fmt::format("{}.{}[{}]", section, item.key(), i)));
  }
  return out;
}

MapLink readLink(const std::string& file, const Json& j, size_t index) {
  Record r(file, fmt::format("links[{}]", index), j);
  MapLink l;
  l.name = r.text("name");
  r.rename(fmt::format("links[{}] \"{}\"", index, l.name));
  r.allow({"name", "kind", "start", "end", "bidirectional"});
  l.kind = r.text("kind");
  if (l.kind != "vault" && l.kind != "leap" && l.kind != "drop")
    r.fail("kind", fmt::format("must be \"vault\", \"leap\" or \"drop\", got \"{}\"", l.kind));
  l.start = r.vec3("start");
  l.end = r.vec3("end");
  if (glm::distance(l.start, l.end) < 0.01f) r.fail("end", "must differ from start");
  l.bidirectional = r.flagOr("bidirectional", l.bidirectional);
  return l;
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
    r.allow({"name", "note", "nav", "boxes", "points", "paths", "links"});
    Map map;
    map.file = file;
    map.name = r.text("name");
    r.textOr("note", "");
    if (const Json* nav = r.find("nav")) map.nav = readNav(file, *nav);
    const Json& boxes = r.require("boxes");
    if (!boxes.is_array() || boxes.empty()) r.fail("boxes", "must be a non-empty list of boxes");
    for (size_t i = 0; i < boxes.size(); ++i) map.boxes.push_back(readBox(file, boxes[i], i));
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
    out.error = fmt::format("{}: {}", file, e.what());
  }
  return out;
}

MapLoad Map::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MapLoad out;
    out.error = fmt::format("{}: cannot open the map file", path);
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

const std::vector<MapPoint>& Map::points(std::string_view set) const {
  static const std::vector<MapPoint> kNone;
  auto it = pointSets.find(set);
  return it == pointSets.end() ? kNone : it->second;
}

const std::vector<MapPoint>& Map::path(std::string_view pathName) const {
  static const std::vector<MapPoint> kNone;
  auto it = paths.find(pathName);
  return it == paths.end() ? kNone : it->second;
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
    place(world, p.name.empty() ? fmt::format("{} {}", group, i) : p.name, holder, p.position, p.yaw);
  }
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
      GameObject& o = world.create(b.name, &top);
      o.tag = b.tag;
      o.setLayer(b.layer);
      o.transform().setPositionAndRotation(b.position, math::euler(b.rotation));
      o.addComponent<BoxCollider>().setSize(b.size);
      if (!b.isStatic) o.addComponent<Rigidbody>();
    }
    for (const auto& [set, points] : pointSets) placeGroup(world, top, set, points);
    if (!paths.empty()) {
      Transform& holder = world.create("Paths", &top).transform();
      for (const auto& [pathName, nodes] : paths) placeGroup(world, holder, pathName, nodes);
    }
    if (!links.empty()) {
      Transform& holder = world.create("Links", &top).transform();
      for (const MapLink& l : links) {
        Transform& start = place(world, l.name, holder, l.start, 0.0f).transform();
        place(world, "End", start, l.end, 0.0f);
      }
    }
  }
  out.nav = world.system<NavMeshWorld>().bake(navGeometry(), nav);
  return out;
}

}  // namespace eng
