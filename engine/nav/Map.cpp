#include "engine/nav/Map.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

using Json = nlohmann::json;

struct MapError {
  std::string text;
};

std::string shown(const Json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// One record of the file (the map itself, a box, a point, a link): reads its
// fields and names the file, the record and the field when one is wrong.
class Record {
 public:
  Record(const std::string& file, std::string name, const Json& j) : file_(file), name_(std::move(name)), j_(j) {
    if (!j_.is_object()) throw MapError{fmt::format("{}: {}: must be an object, got {}", file_, name_, shown(j_))};
  }

  [[noreturn]] void fail(std::string_view field, std::string_view what) const {
    throw MapError{fmt::format("{}: {}: field \"{}\": {}", file_, name_, field, what)};
  }

  void rename(std::string name) { name_ = std::move(name); }
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }

  void allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& item : j_.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || item.key() == k;
      if (!known) fail(item.key(), "unknown field");
    }
  }

  const Json* find(std::string_view key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  const Json& require(std::string_view key) const {
    const Json* v = find(key);
    if (!v) fail(key, "missing");
    return *v;
  }

  std::string text(std::string_view key, std::string fallback, bool required = false) const {
    const Json* v = required ? &require(key) : find(key);
    if (!v) return fallback;
    if (!v->is_string() || v->get<std::string>().empty()) fail(key, "must be a non-empty string, got " + shown(*v));
    return v->get<std::string>();
  }

  float number(std::string_view key, float fallback, float lo, float hi, bool loOpen = false, bool hiOpen = false) const {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_number()) fail(key, "must be a number, got " + shown(*v));
    const double d = v->get<double>();
    const bool okLo = loOpen ? d > lo : d >= lo;
    const bool okHi = hiOpen ? d < hi : d <= hi;
    if (!std::isfinite(d) || !okLo || !okHi)
      fail(key, fmt::format("must lie in {}{}, {}{}, got {}", loOpen ? "(" : "[", lo, hi, hiOpen ? ")" : "]", d));
    return static_cast<float>(d);
  }

  int integer(std::string_view key, int fallback, int lo, int hi) const {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
      fail(key, fmt::format("must be a whole number in [{}, {}], got {}", lo, hi, shown(*v)));
    return v->get<int>();
  }

  bool flag(std::string_view key, bool fallback) const {
    const Json* v = find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "must be true or false, got " + shown(*v));
    return v->get<bool>();
  }

  Vec3 vec3(std::string_view key, Vec3 fallback, bool required, bool positive = false) const {
    const Json* v = required ? &require(key) : find(key);
    if (!v) return fallback;
    return vec3Of(*v, key, positive);
  }

  Vec3 vec3Of(const Json& v, std::string_view field, bool positive) const {
    const char* what = positive ? "must be three positive numbers" : "must be three numbers";
    if (!v.is_array() || v.size() != 3) fail(field, fmt::format("{}, got {}", what, shown(v)));
    float out[3];
    for (int i = 0; i < 3; ++i) {
      if (!v[i].is_number()) fail(field, fmt::format("{}, got {}", what, shown(v)));
      const double d = v[i].get<double>();
      if (!std::isfinite(d) || (positive && !(d > 0))) fail(field, fmt::format("{}, got {}", what, shown(v)));
      out[i] = static_cast<float>(d);
    }
    return {out[0], out[1], out[2]};
  }

 private:
  const std::string& file_;
  std::string name_;
  const Json& j_;
};

NavBakeSettings readNav(const std::string& file, const Json& j) {
  Record r(file, "nav", j);
  r.allow({"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "minRegionArea"});
  NavBakeSettings s;
  s.agentRadius = r.number("agentRadius", s.agentRadius, 0.0f, 10.0f, true);
  s.agentHeight = r.number("agentHeight", s.agentHeight, 0.0f, 20.0f, true);
  s.maxClimb = r.number("maxClimb", s.maxClimb, 0.0f, 10.0f);
  s.maxSlope = r.number("maxSlope", s.maxSlope, 0.0f, 90.0f, false, true);
  s.cellSize = r.number("cellSize", s.cellSize, 0.0f, 5.0f, true);
  s.cellHeight = r.number("cellHeight", s.cellHeight, 0.0f, 5.0f, true);
  s.minRegionArea = r.number("minRegionArea", s.minRegionArea, 0.0f, 1e6f);
  return s;
}

MapBox readBox(const std::string& file, const Json& j, size_t index) {
  Record r(file, fmt::format("boxes[{}]", index), j);
  MapBox b;
  b.name = r.text("name", fmt::format("Box {}", index));
  if (r.find("name")) r.rename(fmt::format("boxes[{}] \"{}\"", index, b.name));
  r.allow({"name", "position", "size", "rotation", "layer", "tag", "static"});
  b.position = r.vec3("position", b.position, true);
  b.size = r.vec3("size", b.size, true, true);
  b.rotation = r.vec3("rotation", b.rotation, false);
  if (const Json* layer = r.find("layer"); layer && layer->is_string()) {
    b.layer = Layers::index(layer->get<std::string>());
    if (b.layer < 0) r.fail("layer", fmt::format("no layer is named \"{}\"", layer->get<std::string>()));
  } else {
    b.layer = r.integer("layer", b.layer, 0, Layers::kCount - 1);
  }
  b.tag = r.text("tag", b.tag);
  b.isStatic = r.flag("static", b.isStatic);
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
  p.name = r.text("name", "");
  p.position = r.vec3("position", p.position, true);
  p.yaw = r.number("yaw", 0.0f, -360.0f, 360.0f);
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
  l.name = r.text("name", "", true);
  r.rename(fmt::format("links[{}] \"{}\"", index, l.name));
  r.allow({"name", "kind", "start", "end", "bidirectional"});
  l.kind = r.text("kind", "", true);
  if (l.kind != "vault" && l.kind != "leap" && l.kind != "drop")
    r.fail("kind", fmt::format("must be \"vault\", \"leap\" or \"drop\", got \"{}\"", l.kind));
  l.start = r.vec3("start", l.start, true);
  l.end = r.vec3("end", l.end, true);
  if (glm::distance(l.start, l.end) < 0.01f) r.fail("end", "must differ from start");
  l.bidirectional = r.flag("bidirectional", l.bidirectional);
  return l;
}

}  // namespace

MapLoad Map::parse(std::string_view text, const std::string& file) {
  MapLoad out;
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    out.error = fmt::format("{}: not valid JSON: {}", file, e.what());
    return out;
  }
  try {
    Record r(file, "map", j);
    r.allow({"name", "note", "nav", "boxes", "points", "paths", "links"});
    Map map;
    map.file = file;
    map.name = r.text("name", "", true);
    r.text("note", "");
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
  } catch (const MapError& e) {
    out.error = e.text;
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
