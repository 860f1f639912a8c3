/*
 * Turns the gun data file into checked records and copies a record's values onto a weapon. Loading
 * reads the text and hands it to the parser, which goes through the guns and then the melee
 * entries; the first failed check throws, and the parser turns that into an error text and returns
 * no table. Each record must stand at the place its index names, which is what lets a gun be
 * looked up by position. The two apply overloads work on an already checked record and test
 * nothing again.
 */
#include "game/player/weapons/GunTable.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/data/DataRecord.h"
#include "game/core/PrefKeys.h"
#include "game/player/weapons/WeaponBehavior.h"

namespace {

using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;
using eng::data::shown;

// Makes the label used in error messages before the record itself has been checked, so it copes
// with a value that is not an object or whose name is absent or not a string, and then falls back
// to the position alone.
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

weaponCameraSetting readCamera(const Record& gun, const std::string& file, const std::string& gunType) {
  // The nested record is labelled with the gun's name, so an error in the camera block still tells
  // which gun it belongs to.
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

GunRecord readGun(const std::string& file, int position, const Json& j) {
  Record r(file, recordName(position, j), j);
  // A new gun field needs its key in this list as well as a read below.
  r.allow({"index", "name", "gunType", "damage", "fireRate", "fireMode", "burstShots", "magazine", "reserve",
           "maxAmmo", "range", "pellets", "spread", "reload", "reloadTime", "readyTime", "zoomFOV",
           "zoomSensitivity", "scope", "kickUp", "kickSide", "pistolSprintAnim", "reloadCamera", "camera"});
  GunRecord g;
  g.index = r.integer("index", 0, GunTable::kGunCount - 1);
  if (g.index != position) r.fail("index", fmt::format("must be {} (records are in gun-index order), got {}", position, g.index));
  g.name = r.text("name");
  // Guns with an entry in gunKeys must carry exactly that key as their name, so renaming one means
  // changing both places. A gun past the end of gunKeys may choose its name, but not one of those
  // keys, or two guns would share it.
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
  // Checks between fields come after both have been read: here maxAmmo must already be in the
  // record.
  if (g.reserve > g.maxAmmo) r.fail("reserve", fmt::format("must be at most maxAmmo {}, got {}", g.maxAmmo, g.reserve));
  g.range = r.number("range", 0.0f, 2000.0f, true);
  g.pellets = r.integer("pellets", 1, 20);
  if (g.gunType == GunTypes::Shot && g.pellets < 2)
    r.fail("pellets", fmt::format("must be at least 2 for a \"{}\" (spread fire), got {}", GunTypes::Shot, g.pellets));
  g.spread = r.number("spread", 0.0f, 1.0f);
  g.reload = r.oneOf("reload", {"magazine", "cartridge"});
  g.reloadTime = r.number("reloadTime", 0.0f, 10.0f, true);
  g.readyTime = r.number("readyTime", 0.0f, 5.0f, true);
  g.zoomFOV = r.number("zoomFOV", 0.0f, 55.0f, true);
  g.zoomSensitivity = r.number("zoomSensitivity", 0.0f, 1.0f, true);
  g.scope = r.flag("scope");
  // Comparing the two truth values checks both directions: a sniper gun without a scope fails, and
  // so does any other gun with one.
  if (g.scope != (g.gunType == GunTypes::Sniper))
    r.fail("scope", fmt::format("must be {} for a \"{}\" (only sniper guns zoom through a scope)",
                                g.gunType == GunTypes::Sniper ? "true" : "false", g.gunType));
  g.kickUp = r.number("kickUp", 0.0f, 30.0f);
  g.kickSide = r.number("kickSide", 0.0f, 30.0f);
  g.pistolSprintAnim = r.flag("pistolSprintAnim");
  g.reloadCamera = r.text("reloadCamera");
  // The name in the file is not a free choice. It is worked out again from the index, the reload
  // kind and the sprint flag, so those three must be read before this point.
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
  // Melee entries count from 0 in their own list but carry gun indices, so entry 0 must have index
  // kFirstMelee and entry 1 the one after it.
  const int expected = GunTable::kFirstMelee + position;
  m.index = r.integer("index", GunTable::kFirstMelee, GunTable::kFirstMelee + GunTable::kMeleeCount - 1);
  if (m.index != expected) r.fail("index", fmt::format("must be {} (records are in gun-index order), got {}", expected, m.index));
  m.name = r.text("name");
  m.unarmed = r.flag("unarmed");
  if (m.unarmed != (m.index == GunTable::kFirstMelee))
    r.fail("unarmed", fmt::format("must be true exactly for the empty hands at {}", GunTable::kFirstMelee));
  m.damage = r.integer("damage", 0, 10000);
  m.range = r.number("range", 0.0f, 10.0f, true);
  m.fireRate = r.number("fireRate", 0.0f, 5.0f, true);
  m.swingDelay = r.number("swingDelay", 0.0f, 5.0f);
  // The delay also marks the kind of weapon: GunSway takes any value other than 0 as a melee
  // weapon. A real melee weapon therefore needs one above 0, and the empty hands must keep 0.
  if (!m.unarmed && m.swingDelay <= 0.0f)
    r.fail("swingDelay", fmt::format("must be above 0 for a melee weapon, got {}", m.swingDelay));
  if (m.unarmed && m.swingDelay != 0.0f) r.fail("swingDelay", fmt::format("must be 0 for the empty hands, got {}", m.swingDelay));
  return m;
}

}  // namespace

std::string GunTable::expectedReloadCamera(int index, const std::string& reload, bool pistolSprintAnim) {
  // A cartridge reload plays its camera animation per cartridge; a whole
  // magazine plays the pistol, AK47 (guns 5 to 7) or MP5 one.
  if (reload == "cartridge") return "CamReloadSingle";
  // The flag is tested before the index range: gun 6 gets CamReloadPistol with it set and
  // CamReloadAK47 without it. A cartridge reload has already returned, whatever the flag or index.
  if (pistolSprintAnim) return "CamReloadPistol";
  if (index >= 5 && index <= 7) return "CamReloadAK47";
  return "CamReloadMP5";
}

GunLoad GunTable::parse(std::string_view text, const std::string& file) {
  GunLoad out;
  try {
    const Json doc = eng::data::parse(text, file);
    Record top(file, "table", doc);
    top.allow({"about", "guns", "melee", "shop"});  // the shop section is GunShopTable's
    // The text is not kept; reading it only applies the record's check to it.
    top.text("about");
    // The table is filled as a local and moved into the result after the last record has passed,
    // so a failure halfway leaves only the error set.
    GunTable table;
    table.file = file;
    const Json& guns = top.require("guns");
    // The size is settled before the loop, which then indexes the list without a check of its own.
    if (!guns.is_array() || guns.size() != static_cast<size_t>(kGunCount))
      top.fail("guns", fmt::format("must be a list of {} guns (gun indices 0 to {}), got {}", kGunCount, kGunCount - 1,
                                   shown(guns)));
    for (int i = 0; i < kGunCount; ++i) table.guns.push_back(readGun(file, i, guns[static_cast<size_t>(i)]));
    const Json& melee = top.require("melee");
    if (!melee.is_array() || melee.size() != static_cast<size_t>(kMeleeCount))
      top.fail("melee", fmt::format("must be a list of {} entries (gun indices {} to {}), got {}", kMeleeCount,
                                    kFirstMelee, kFirstMelee + kMeleeCount - 1, shown(melee)));
    for (int i = 0; i < kMeleeCount; ++i) table.melee.push_back(readMelee(file, i, melee[static_cast<size_t>(i)]));
    out.table = std::move(table);
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    // An exception from the JSON library itself gets the file name put in front here, while the
    // text of a DataError is passed on as it is.
    out.error = fmt::format("{}: {}", file, e.what());
  }
  return out;
}

GunLoad GunTable::load(const std::string& path) {
  const std::optional<std::string> text = eng::data::readFile(path);
  // An unreadable file is reported through the same error field as bad content, so callers have a
  // single failure to handle.
  if (!text) {
    GunLoad out;
    out.error = fmt::format("{}: cannot be read", path);
    return out;
  }
  return parse(*text, path);
}

const GunRecord* GunTable::gun(int index) const {
  // Covers the guns list only; melee records are kept apart in melee. The pointer returned points
  // into that list, so it lasts no longer than the table and must not be kept across a change to
  // the list.
  if (index < 0 || index >= static_cast<int>(guns.size())) return nullptr;
  return &guns[static_cast<size_t>(index)];
}

std::vector<weaponCameraSetting> GunTable::cameraSettings() const {
  std::vector<weaponCameraSetting> out;
  out.reserve(guns.size());
  // The copies keep the order of the guns, so entry i is the camera of gun i.
  for (const GunRecord& g : guns) out.push_back(g.camera);
  return out;
}

void GunTable::apply(const GunRecord& gun, WeaponBehavior& weapon) {
  weapon.damage = gun.damage;
  weapon.fireRate = gun.fireRate;
  // The fire mode becomes two flags, and "auto" is the case where both are false.
  weapon.semiAuto = gun.fireMode == "semi";
  weapon.burstFire = gun.fireMode == "burst";
  weapon.burstShots = gun.burstShots;
  weapon.bulletsPerClip = gun.magazine;
  // The weapon starts with a full magazine and the reserve of the record, so applying a record to
  // a weapon in use overwrites its ammunition counts.
  weapon.bulletsLeft = gun.magazine;
  // A cartridge reload puts in one round at a time, a magazine reload the whole magazine: a
  // magazine of 8 gives 1 for the first kind and 8 for the second.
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

// Sets only what a melee record holds, plus the reload switches; ammunition, zoom, spread and kick
// keep the values the weapon already had.
void GunTable::apply(const MeleeRecord& melee, WeaponBehavior& weapon) {
  weapon.damage = melee.damage;
  weapon.range = melee.range;
  weapon.fireRate = melee.fireRate;
  weapon.meleeSwingDelay = melee.swingDelay;
  weapon.unarmed = melee.unarmed;
  weapon.doReload = false;
  weapon.nonReloadWeapon = true;
}
