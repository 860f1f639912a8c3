/*
 * Turns the props table's JSON text into a RangeProps, or into one error message. Loading reads
 * the file and hands its text to parse, which checks the top-level keys and then each record's
 * keys and ranges. The first failure throws, and parse turns it into the error string, so callers
 * test props instead of catching data errors.
 */
#include "content/templates/RangeProps.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/data/DataRecord.h"

namespace {

using eng::data::Json;
using eng::data::Record;

// The grenade record is read with withHitPoints false, which leaves hitPoints at the struct
// default of 100; the barrel's comes from the table.
RangeExplosive readExplosive(const Record& r, bool withHitPoints) {
  RangeExplosive e;
  if (withHitPoints) e.hitPoints = r.number("hitPoints", 0.0f, 100000.0f, true);
  e.explosionDamage = r.number("explosionDamage", 0.0f, 100000.0f);
  e.radius = r.number("radius", 0.0f, 100.0f, true);
  e.blastForce = r.number("blastForce", 0.0f, 10000.0f);
  e.damageDelay = r.number("damageDelay", 0.0f, 10.0f);
  return e;
}

}  // namespace

RangePropsLoad RangeProps::parse(const std::string& text, const std::string& file) {
  RangePropsLoad out;
  try {
    const Json j = Json::parse(text);
    if (!j.is_object()) throw eng::data::DataError(fmt::format("{}: the table must be an object", file));
    Record top(file, "table", j);
    // The key "about" is accepted but not read, which leaves room for a note in the table. A new
    // record must be added here as well as read below.
    top.allow({"about", "crate", "witness", "barrel", "grenade", "mine", "ammoBox", "character"});
    auto record = [&](const char* name) { return Record(file, name, top.require(name)); };
    RangeProps p;
    {
      Record r = record("crate");
      r.allow({"hitPoints"});
      p.crateHitPoints = r.number("hitPoints", 0.0f, 100000.0f, true);
    }
    {
      Record r = record("witness");
      r.allow({"hitPoints"});
      p.witnessHitPoints = r.number("hitPoints", 0.0f, 100000.0f, true);
    }
    {
      Record r = record("barrel");
      r.allow({"hitPoints", "explosionDamage", "radius", "blastForce", "damageDelay"});
      p.barrel = readExplosive(r, true);
    }
    {
      Record r = record("grenade");
      r.allow({"explosionDamage", "radius", "blastForce", "damageDelay", "fuseTime", "throwSpeed"});
      p.grenade = readExplosive(r, false);
      p.fuseTime = r.number("fuseTime", 0.0f, 30.0f);
      p.throwSpeed = r.number("throwSpeed", 0.0f, 100.0f, true);
    }
    {
      Record r = record("mine");
      r.allow({"explosionDamage", "radius", "damageDelay"});
      p.mineDamage = r.number("explosionDamage", 0.0f, 100000.0f);
      p.mineRadius = r.number("radius", 0.0f, 100.0f, true);
      p.mineDelay = r.number("damageDelay", 0.0f, 10.0f);
    }
    {
      Record r = record("ammoBox");
      r.allow({"weaponNumber", "ammoToAdd"});
      // Both ends count: weapon numbers run from 0 to 19, and a box holds at least one round.
      p.ammoWeapon = r.integer("weaponNumber", 0, 19);
      p.ammoToAdd = r.integer("ammoToAdd", 1, 10000);
    }
    {
      Record r = record("character");
      r.allow({"hitPoints", "headMultiplier"});
      p.characterHitPoints = r.number("hitPoints", 0.0f, 100000.0f, true);
      p.headMultiplier = r.number("headMultiplier", 0.0f, 100.0f, true);
    }
    // Assigned after the last record has passed, so a failure anywhere above leaves props empty
    // and no half-read table gets out.
    out.props = p;
  } catch (const Json::exception& e) {
    out.error = fmt::format("{}: not valid JSON: {}", file, e.what());
  } catch (const eng::data::DataError& e) {
    // The message is passed on unchanged, as the Record was given the file and record names.
    out.error = e.what();
  }
  return out;
}

RangePropsLoad RangeProps::load(const std::string& path) {
  const std::optional<std::string> text = eng::data::readFile(path);
  if (!text) {
    RangePropsLoad out;
    out.error = fmt::format("{}: cannot be read", path);
    return out;
  }
  return parse(*text, path);
}
