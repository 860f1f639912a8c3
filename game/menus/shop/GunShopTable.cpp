/*
 * Turns the guns table's JSON text into price and spec records, all or nothing. The path runs from
 * load to parse, which goes through the "shop" list in index order with readGun and readSpecs.
 * Those report a bad field by throwing, and parse turns the exception into the error string, so a
 * caller gets either all kShopGuns records or a message.
 */
#include "game/menus/shop/GunShopTable.h"

#include <fmt/format.h>

#include "engine/data/DataRecord.h"
#include "game/core/PrefKeys.h"

namespace {

using eng::data::DataError;
using eng::data::Json;
using eng::data::Record;
using eng::data::shown;

// Runs before the record is checked, so it tests for an object and a string name itself. A record
// at position 3 whose name is a number is reported as "shop record 3".
std::string recordName(int position, const Json& j) {
  if (j.is_object()) {
    auto it = j.find("name");
    if (it != j.end() && it->is_string()) return fmt::format("shop record {} \"{}\"", position, it->get<std::string>());
  }
  return fmt::format("shop record {}", position);
}

GunSpecs readSpecs(const Record& gun, const std::string& file) {
  Record r(file, gun.name() + " specs", gun.require("specs"));
  r.allow({"damage", "fireRate", "accuracy", "reloadTime", "range", "magSize", "weight"});
  using M = GunSpecMaxima;
  GunSpecs s;
  // The upper limits are the bar maxima, so value / maximum stays within 0 to 1 when the bars are
  // filled: a damage of 53 is accepted and fills its bar.
  s.damage = r.number("damage", 0, M::damage);
  s.fireRate = r.number("fireRate", 0, M::fireRate);
  s.accuracy = r.number("accuracy", 0, M::accuracy);
  s.reloadTime = r.number("reloadTime", 0, M::reloadTime);
  s.range = r.number("range", 0, M::range);
  s.magSize = r.integer("magSize", 0, M::magSize);
  s.weight = r.number("weight", 0, M::weight);
  return s;
}

GunShopRecord readGun(const std::string& file, int position, const Json& j) {
  Record r(file, recordName(position, j), j);
  r.allow({"name", "purchaseableWithCash", "item_Price", "purchaseString", "specs"});
  GunShopRecord g;
  g.name = r.text("name");
  // The list position doubles as the gun index, so two swapped records fail here instead of
  // trading prices.
  const std::string_view key = PrefKeys::gunKeys[static_cast<size_t>(position)];
  if (g.name != key) r.fail("name", fmt::format("must be \"{}\" (the gun's ownership key), got \"{}\"", key, g.name));
  g.purchaseableWithCash = r.flag("purchaseableWithCash");
  g.item_Price = r.integer("item_Price", 0, GunShopTable::kMaxPrice);
  // A gun not sold for coins shows this text where its price would be.
  g.purchaseString = g.purchaseableWithCash ? r.textOr("purchaseString", "") : r.text("purchaseString");
  g.specs = readSpecs(r, file);
  // The specs object has no name field of its own, so the name comes from the enclosing record.
  g.specs.gunName = g.name;
  return g;
}

}  // namespace

GunShopLoad GunShopTable::parse(std::string_view text, const std::string& file) {
  GunShopLoad out;
  try {
    const Json doc = eng::data::parse(text, file);
    Record top(file, "table", doc);
    Record shop(file, "shop", top.require("shop"));
    shop.allow({"about", "guns"});
    shop.text("about");
    const Json& guns = shop.require("guns");
    if (!guns.is_array() || guns.size() != static_cast<size_t>(kShopGuns))
      shop.fail("guns", fmt::format("must be a list of {} guns (gun indices 0 to {}), got {}", kShopGuns,
                                    kShopGuns - 1, shown(guns)));
    GunShopTable table;
    table.file = file;
    for (int i = 0; i < kShopGuns; ++i) table.guns.push_back(readGun(file, i, guns[static_cast<size_t>(i)]));
    // Moved out only after the last record is read; a throw before this leaves out.table empty.
    out.table = std::move(table);
  } catch (const DataError& e) {
    out.error = e.what();
  } catch (const Json::exception& e) {
    out.error = fmt::format("{}: {}", file, e.what());
  }
  return out;
}

GunShopLoad GunShopTable::load(const std::string& path) {
  const std::optional<std::string> text = eng::data::readFile(path);
  if (!text) {
    GunShopLoad out;
    out.error = fmt::format("{}: cannot be read", path);
    return out;
  }
  return parse(*text, path);
}

std::vector<GunSpecs> GunShopTable::specs() const {
  std::vector<GunSpecs> out;
  out.reserve(guns.size());
  for (const GunShopRecord& g : guns) out.push_back(g.specs);
  return out;
}
