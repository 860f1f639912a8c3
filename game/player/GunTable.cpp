/*
 * Reads the gun and melee table from JSON, checks it field by field and copies single records onto
 * a WeaponBehavior. load passes the file's text to parse, which builds records through readGun and
 * readMelee; both read their fields through Record, whose failed checks throw TableError. The
 * first fault ends the read, and parse reports it as text with no table. Records sit in index
 * order, which is what lets gun look one up by position. The apply overloads check nothing
 * themselves and rely on the limits enforced while reading.
 */
#include "game/player/GunTable.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/PrefKeys.h"
#include "game/player/WeaponBehavior.h"

namespace {

using Json = nlohmann::json;

// Carries a finished message from a failed check up to GunTable::parse, which catches it.
struct TableError {
  std::string text;
};

// Keeps quoted values short in messages: a dump of 41 characters becomes its first 37 plus "...",
// 40 in all, while one of exactly 40 is left whole.
std::string shown(const Json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// One record of the table: reads its fields and names the file, the record
// and the field when one is wrong. Every field is required.
class Record {
 public:
  // The object check comes first because the lookups below search by key. It throws directly
  // instead of through fail, since no single field is at fault yet.
  Record(const std::string& file, std::string name, const Json& j) : file_(file), name_(std::move(name)), j_(j) {
    if (!j_.is_object()) throw TableError{fmt::format("{}: {}: must be an object, got {}", file_, name_, shown(j_))};
  }

  // Being noreturn lets callers go on as if the check had passed: require dereferences its
  // iterator right after it, and oneOf ends in it without a return value.
  [[noreturn]] void fail(std::string_view field, std::string_view what) const {
    throw TableError{fmt::format("{}: {}: field \"{}\": {}", file_, name_, field, what)};
  }

  void rename(std::string name) { name_ = std::move(name); }

  // The readers call this before reading fields, so a misspelt key is reported under the name
  // written in the file, not as a missing field of the right name.
  void allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& item : j_.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || item.key() == k;
      if (!known) fail(item.key(), "unknown field");
    }
  }

  // The result refers into the parsed document and lasts only as long as that does.
  const Json& require(std::string_view key) const {
    auto it = j_.find(key);
    if (it == j_.end()) fail(key, "missing");
    return *it;
  }

  std::string text(std::string_view key) const {
    const Json& v = require(key);
    if (!v.is_string() || v.get<std::string>().empty()) fail(key, "must be a non-empty string, got " + shown(v));
    return v.get<std::string>();
  }

  std::string oneOf(std::string_view key, std::initializer_list<std::string_view> choices) const {
    std::string value = text(key);
    // Collects the choices passed over so far; it is complete only when none matched, so the
    // message can list them all.
    std::string list;
    for (std::string_view c : choices) {
      if (value == c) return value;
      list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", c);
    }
    fail(key, fmt::format("must be one of {}, got \"{}\"", list, value));
  }

  // The upper end is always included and the lower one unless loOpen is set. With limits 0 and 5
  // and loOpen, 0 is refused and 5 accepted. The test is made on the double, before narrowing to
  // float.
  float number(std::string_view key, float lo, float hi, bool loOpen = false) const {
    const Json& v = require(key);
    if (!v.is_number()) fail(key, "must be a number, got " + shown(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || (loOpen ? d <= lo : d < lo) || d > hi)
      fail(key, fmt::format("must lie in {}{}, {}], got {}", loOpen ? "(" : "[", lo, hi, d));
    return static_cast<float>(d);
  }

  int integer(std::string_view key, int lo, int hi) const {
    const Json& v = require(key);
    // The type test must come first, as it keeps get from running on a string or list. A value
    // written 30.0 is refused because the parser stores it as a float. Comparing as long long
    // refuses 5000000000 before it could be cut down to an int.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
      fail(key, fmt::format("must be a whole number in [{}, {}], got {}", lo, hi, shown(v)));
    return v.get<int>();
  }

  bool flag(std::string_view key) const {
    const Json& v = require(key);
    if (!v.is_boolean()) fail(key, "must be true or false, got " + shown(v));
    return v.get<bool>();
  }

  eng::Vec3 vec3(std::string_view key) const {
    const Json& v = require(key);
    const bool ok = v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number() &&
                    std::isfinite(v[0].get<double>()) && std::isfinite(v[1].get<double>()) &&
                    std::isfinite(v[2].get<double>());
    if (!ok) fail(key, "must be three numbers, got " + shown(v));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  const Json& json() const { return j_; }
  const std::string& name() const { return name_; }

 private:
  // Both this and the JSON below are references, so the file name and the document must outlive
  // the Record. parse holds the document for the whole read, which also covers the nested camera
  // record.
  const std::string& file_;
  std::string name_;
  const Json& j_;
};

// Used to build the Record itself, so it can't assume a valid object. Without a string name only
// the position is left to identify the record.
std::string recordName(int position, const Json& j) {
  if (j.is_object()) {
    auto it = j.find("name");
    if (it != j.end() && it->is_string()) return fmt::format("record {} \"{}\"", position, it->get<std::string>());
  }
  return fmt::format("record {}", position);
}

bool isStoredGunKey(const std::string& name) {
  for (std::string_view key : PrefKeys::gunKeys)
    if (key == name) return true;
  return false;
}

// The gun type is passed in because the camera object has no such field; readGun has already
// checked it by then.
weaponCameraSetting readCamera(const Record& gun, const std::string& file, const std::string& gunType) {
  Record r(file, gun.name() + " camera", gun.require("camera"));
  r.allow({"zoomInPosition", "zoomInAngles", "zoomOutPosition", "zoomOutAngles", "orthoSize"});
  weaponCameraSetting c;
  c.cameraZoomInPosition = r.vec3("zoomInPosition");
  c.cameraZoomInEulerAngles = r.vec3("zoomInAngles");
  c.cameraZoomOutPosition = r.vec3("zoomOutPosition");
  c.cameraZoomOutEulerAngles = r.vec3("zoomOutAngles");
  c.orthoCamSize = r.number("orthoSize", 0.0f, 5.0f, true);
  c.gunType = gunType;
  return c;
}

// The order of reads matters: later checks use earlier fields. The index picks the expected name,
// gunType decides the pellet and scope rules, and reload with pistolSprintAnim decides the reload
// camera.
GunRecord readGun(const std::string& file, int position, const Json& j) {
  Record r(file, recordName(position, j), j);
  r.allow({"index", "name", "gunType", "damage", "fireRate", "fireMode", "burstShots", "magazine", "reserve",
           "maxAmmo", "range", "pellets", "spread", "reload", "reloadTime", "readyTime", "zoomFOV",
           "zoomSensitivity", "scope", "kickUp", "kickSide", "pistolSprintAnim", "reloadCamera", "camera"});
  GunRecord g;
  g.index = r.integer("index", 0, GunTable::kGunCount - 1);
  // Makes a record's index equal its place in the list, so guns[i].index is i throughout a loaded
  // table.
  if (g.index != position) r.fail("index", fmt::format("must be {} (records are in gun-index order), got {}", position, g.index));
  g.name = r.text("name");
  // Guns within the stored key list must carry exactly the key at their index. Those beyond it may
  // have another name, but not one from the list, or two guns would share a key.
  if (g.index < static_cast<int>(PrefKeys::gunKeys.size())) {
    const std::string_view key = PrefKeys::gunKeys[static_cast<size_t>(g.index)];
    if (g.name != key) r.fail("name", fmt::format("must be \"{}\" (the gun's stored key), got \"{}\"", key, g.name));
  } else if (isStoredGunKey(g.name)) {
    r.fail("name", fmt::format("must not be a stored gun key, got \"{}\"", g.name));
  }
  g.gunType = r.oneOf("gunType", {GunTypes::Pistol, GunTypes::Rifle, GunTypes::Shot, GunTypes::Sniper});
  if (g.index == GunTable::kSniperRifle && g.gunType != GunTypes::Sniper)
    r.fail("gunType", fmt::format("must be \"{}\" (the sniper mode's rifle), got \"{}\"", GunTypes::Sniper, g.gunType));
  g.damage = r.integer("damage", 1, 10000);
  g.fireRate = r.number("fireRate", 0.0f, 5.0f, true);
  g.fireMode = r.oneOf("fireMode", {"auto", "semi", "burst"});
  g.burstShots = r.integer("burstShots", 1, 10);
  g.magazine = r.integer("magazine", 1, 500);
  g.reserve = r.integer("reserve", 0, 9999);
  g.maxAmmo = r.integer("maxAmmo", 1, 9999);
  // The separate ranges would let a reserve of 120 pass beside a maxAmmo of 90, so the pair is
  // compared once both are known.
  if (g.reserve > g.maxAmmo) r.fail("reserve", fmt::format("must be at most maxAmmo {}, got {}", g.maxAmmo, g.reserve));
  g.range = r.number("range", 0.0f, 2000.0f, true);
  g.pellets = r.integer("pellets", 1, 20);
  // The rule runs one way only: a shot gun needs at least 2 pellets, but other types may also have
  // more than one.
  if (g.gunType == GunTypes::Shot && g.pellets < 2)
    r.fail("pellets", fmt::format("must be at least 2 for a \"{}\" (spread fire), got {}", GunTypes::Shot, g.pellets));
  g.spread = r.number("spread", 0.0f, 1.0f);
  g.reload = r.oneOf("reload", {"magazine", "cartridge"});
  g.reloadTime = r.number("reloadTime", 0.0f, 10.0f, true);
  g.readyTime = r.number("readyTime", 0.0f, 5.0f, true);
  g.zoomFOV = r.number("zoomFOV", 0.0f, 55.0f, true);
  g.zoomSensitivity = r.number("zoomSensitivity", 0.0f, 1.0f, true);
  g.scope = r.flag("scope");
  // Compares two truth values, so it refuses both a sniper gun without a scope and any other type
  // with one.
  if (g.scope != (g.gunType == GunTypes::Sniper))
    r.fail("scope", fmt::format("must be {} for a \"{}\" (only sniper guns zoom through a scope)",
                                g.gunType == GunTypes::Sniper ? "true" : "false", g.gunType));
  g.kickUp = r.number("kickUp", 0.0f, 30.0f);
  g.kickSide = r.number("kickSide", 0.0f, 30.0f);
  g.pistolSprintAnim = r.flag("pistolSprintAnim");
  g.reloadCamera = r.text("reloadCamera");
  // The camera name follows from fields already read. The table still spells it out, and a
  // mismatch is an error, so editing reload or pistolSprintAnim can require editing reloadCamera
  // too.
  const std::string expected = GunTable::expectedReloadCamera(g.index, g.reload, g.pistolSprintAnim);
  if (g.reloadCamera != expected)
    r.fail("reloadCamera", fmt::format("must be \"{}\" (what the reload plays for this gun), got \"{}\"", expected,
                                       g.reloadCamera));
  g.camera = readCamera(r, file, g.gunType);
  return g;
}

MeleeRecord readMelee(const std::string& file, int position, const Json& j) {
  Record r(file, "melee " + recordName(position, j), j);
  r.allow({"index", "name", "unarmed", "damage", "range", "fireRate", "swingDelay"});
  MeleeRecord m;
  // Melee records have their own list but continue in gun-index numbering: position 0 must carry
  // kFirstMelee, position 1 the number after it.
  const int expected = GunTable::kFirstMelee + position;
  m.index = r.integer("index", GunTable::kFirstMelee, GunTable::kFirstMelee + GunTable::kMeleeCount - 1);
  if (m.index != expected) r.fail("index", fmt::format("must be {} (records are in gun-index order), got {}", expected, m.index));
  m.name = r.text("name");
  m.unarmed = r.flag("unarmed");
  // Holds in both directions: the first entry must be unarmed and no other may be.
  if (m.unarmed != (m.index == GunTable::kFirstMelee))
    r.fail("unarmed", fmt::format("must be true exactly for the empty hands at {}", GunTable::kFirstMelee));
  m.damage = r.integer("damage", 0, 10000);
  m.range = r.number("range", 0.0f, 10.0f, true);
  m.fireRate = r.number("fireRate", 0.0f, 5.0f, true);
  // The range includes 0 because the empty hands need exactly that; the two checks after it narrow
  // the value for each case.
  m.swingDelay = r.number("swingDelay", 0.0f, 5.0f);
  if (!m.unarmed && m.swingDelay <= 0.0f)
    r.fail("swingDelay", fmt::format("must be above 0 for a melee weapon, got {}", m.swingDelay));
  if (m.unarmed && m.swingDelay != 0.0f) r.fail("swingDelay", fmt::format("must be 0 for the empty hands, got {}", m.swingDelay));
  return m;
}

}  // namespace

// The order of the tests decides. Gun 6 with a cartridge reload gives "CamReloadSingle" whatever
// its flag; with a magazine it gives "CamReloadPistol" if the flag is set and "CamReloadAK47" if
// not. readGun compares the table's text with this result.
std::string GunTable::expectedReloadCamera(int index, const std::string& reload, bool pistolSprintAnim) {
  // A cartridge reload plays its camera animation per cartridge; a whole
  // magazine plays the pistol, AK47 (guns 5 to 7) or MP5 one.
  if (reload == "cartridge") return "CamReloadSingle";
  if (pistolSprintAnim) return "CamReloadPistol";
  if (index >= 5 && index <= 7) return "CamReloadAK47";
  return "CamReloadMP5";
}

GunLoad GunTable::parse(std::string_view text, const std::string& file) {
  GunLoad out;
  try {
    const Json doc = Json::parse(text);
    Record top(file, "table", doc);
    top.allow({"about", "guns", "melee"});
    top.text("about");
    GunTable table;
    table.file = file;
    const Json& guns = top.require("guns");
    // The exact count is settled before the loop, which indexes the list without checking bounds
    // itself. The type test also matters, since an object with as many members would have the same
    // size.
    if (!guns.is_array() || guns.size() != static_cast<size_t>(kGunCount))
      top.fail("guns", fmt::format("must be a list of {} guns (gun indices 0 to {}), got {}", kGunCount, kGunCount - 1,
                                   shown(guns)));
    for (int i = 0; i < kGunCount; ++i) table.guns.push_back(readGun(file, i, guns[static_cast<size_t>(i)]));
    const Json& melee = top.require("melee");
    if (!melee.is_array() || melee.size() != static_cast<size_t>(kMeleeCount))
      top.fail("melee", fmt::format("must be a list of {} entries (gun indices {} to {}), got {}", kMeleeCount,
                                    kFirstMelee, kFirstMelee + kMeleeCount - 1, shown(melee)));
    for (int i = 0; i < kMeleeCount; ++i) table.melee.push_back(readMelee(file, i, melee[static_cast<size_t>(i)]));
    // The table is handed over only once both lists are complete, so a fault in the last melee
    // entry still leaves out.table empty.
    out.table = std::move(table);
  } catch (const TableError& e) {
    out.error = e.text;
  } catch (const Json::parse_error& e) {
    out.error = fmt::format("{}: not valid JSON: {}", file, e.what());
  }
  return out;
}

GunLoad GunTable::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    GunLoad out;
    out.error = fmt::format("{}: cannot be read", path);
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

// Null for a negative index or one past the list, so callers must test the result. The pointer
// goes into guns and is valid only while this table exists and that list is unchanged.
const GunRecord* GunTable::gun(int index) const {
  if (index < 0 || index >= static_cast<int>(guns.size())) return nullptr;
  return &guns[static_cast<size_t>(index)];
}

// Copies the settings in gun order, so an entry's place is its gun index.
std::vector<weaponCameraSetting> GunTable::cameraSettings() const {
  std::vector<weaponCameraSetting> out;
  out.reserve(guns.size());
  for (const GunRecord& g : guns) out.push_back(g.camera);
  return out;
}

void GunTable::apply(const GunRecord& gun, WeaponBehavior& weapon) {
  weapon.damage = gun.damage;
  weapon.fireRate = gun.fireRate;
  // Two flags hold three modes: "auto" is the case where both are false. burstShots is copied in
  // any mode.
  weapon.semiAuto = gun.fireMode == "semi";
  weapon.burstFire = gun.fireMode == "burst";
  weapon.burstShots = gun.burstShots;
  weapon.bulletsPerClip = gun.magazine;
  // The gun starts with a full magazine, and its reserve is counted apart from it: magazine 30 and
  // reserve 90 give 120 rounds in all.
  weapon.bulletsLeft = gun.magazine;
  // The amount for one reload step: a single round for a cartridge reload, otherwise the whole
  // magazine.
  weapon.bulletsToReload = gun.reload == "cartridge" ? 1 : gun.magazine;
  weapon.ammo = gun.reserve;
  weapon.maxAmmo = gun.maxAmmo;
  weapon.range = gun.range;
  weapon.projectileCount = gun.pellets;
  weapon.shotSpread = gun.spread;
  weapon.reloadTime = gun.reloadTime;
  weapon.readyTime = gun.readyTime;
  weapon.zoomFOV = gun.zoomFOV;
  weapon.zoomSensitivity = gun.zoomSensitivity;
  weapon.hasScope = gun.scope;
  weapon.kickUp = gun.kickUp;
  weapon.kickSide = gun.kickSide;
  weapon.PistolSprintAnim = gun.pistolSprintAnim;
  weapon.doReload = true;
  weapon.unarmed = false;
  weapon.meleeSwingDelay = 0.0f;
}

// Writes only the fields below; magazine, zoom and kick values keep whatever the weapon held
// before.
void GunTable::apply(const MeleeRecord& melee, WeaponBehavior& weapon) {
  weapon.damage = melee.damage;
  weapon.range = melee.range;
  weapon.fireRate = melee.fireRate;
  weapon.meleeSwingDelay = melee.swingDelay;
  weapon.unarmed = melee.unarmed;
  weapon.doReload = false;
  weapon.nonReloadWeapon = true;
}
