/*
 * Checks that the gun table in the content folder loads, that damaged tables are refused with an
 * exact message, and that a record sets up a weapon. The rejection tests start from the real
 * table, spoil one field of the parsed JSON and hand the text back to GunTable::parse, so each
 * error comes from that one change. A load gives either a table or an error text that names the
 * file.
 */
#include "game/player/weapons/GunTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/PrefKeys.h"
#include "game/player/weapons/WeaponBehavior.h"

using Json = nlohmann::json;

namespace {

// QM_SOURCE_DIR gives the root of the source tree. Without it the path is relative to the working
// directory, so the tests then have to be started from the root.
std::string tablePath() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  return std::string(root ? root : ".") + "/content/data/guns.json";
}

// Reads the file without GunTable, so that a test can change a record before the code under test
// sees it. A file that cannot be opened leaves the text empty, and Json::parse then throws, which
// fails the test.
Json shippedTable() {
  std::ifstream in(tablePath());
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

}  // namespace

TEST(GunTable, the_shipped_table_loads_with_a_gun_per_index_named_by_its_stored_key) {
  const GunLoad load = GunTable::load(tablePath());
  ASSERT_TRUE(load.table) << load.error;
  const GunTable& table = *load.table;
  ASSERT_EQ(table.guns.size(), 16u);
  // The loop runs over the stored keys rather than the guns, because the last record, 15, is an
  // extra slot whose name must not be a stored key.
  for (size_t i = 0; i < PrefKeys::gunKeys.size(); ++i) EXPECT_EQ(table.guns[i].name, PrefKeys::gunKeys[i]);
  EXPECT_EQ(table.gun(GunTable::kSniperRifle)->gunType, "Sniper_Gun");
  EXPECT_EQ(table.melee.size(), 4u);
  EXPECT_TRUE(table.melee[0].unarmed);
  // Valid indices are 0 to 15, so 16 and -1 are the nearest ones outside on either side and must
  // give null.
  EXPECT_EQ(table.gun(16), nullptr);
  EXPECT_EQ(table.gun(-1), nullptr);
  EXPECT_EQ(table.cameraSettings().size(), 16u);
  EXPECT_EQ(table.cameraSettings()[3].gunType, "Shot_Gun");
}

TEST(GunTable, a_bad_record_is_rejected_naming_the_file_the_record_and_the_field) {
  // One way to break the table: `spoil` changes the parsed JSON, and `error` is a text that the
  // message must contain.
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* error;
  };
  // Where a rule depends on a second field, the case breaks only the pairing. The sniper case also
  // turns the scope off, so that the type is the only thing left to object to.
  const Case cases[] = {
      {"missing field", [](Json& t) { t["guns"][3].erase("fireRate"); },
       "guns.json: record 3 \"Armsel\": field \"fireRate\": missing"},
      {"zero fire rate", [](Json& t) { t["guns"][3]["fireRate"] = 0; },
       "guns.json: record 3 \"Armsel\": field \"fireRate\": must lie in (0, 5], got 0"},
      {"empty magazine", [](Json& t) { t["guns"][2]["magazine"] = 0; },
       "guns.json: record 2 \"AK47\": field \"magazine\": must be a whole number in [1, 500], got 0"},
      {"fractional pellets", [](Json& t) { t["guns"][8]["pellets"] = 2.5; },
       "guns.json: record 8 \"Slugger\": field \"pellets\": must be a whole number"},
      {"text for a number", [](Json& t) { t["guns"][1]["damage"] = "lots"; },
       "guns.json: record 1 \"FN Scar\": field \"damage\": must be a whole number"},
      {"unknown gun type", [](Json& t) { t["guns"][4]["gunType"] = "Laser_Gun"; },
       "guns.json: record 4 \"Kriss Vector\": field \"gunType\": must be one of"},
      {"unknown field", [](Json& t) { t["guns"][0]["dmg"] = 3; }, "guns.json: record 0 \"Pistol\": field \"dmg\": unknown field"},
      {"name not the stored key", [](Json& t) { t["guns"][1]["name"] = "Scar"; },
       "guns.json: record 1 \"Scar\": field \"name\": must be \"FN Scar\""},
      {"stored key on the extra slot", [](Json& t) { t["guns"][15]["name"] = "AK47"; },
       "guns.json: record 15 \"AK47\": field \"name\": must not be a stored gun key"},
      {"sniper rifle of another type", [](Json& t) { t["guns"][14]["gunType"] = "Rifle_Gun"; t["guns"][14]["scope"] = false; },
       "guns.json: record 14 \"AM Rifle\": field \"gunType\": must be \"Sniper_Gun\""},
      {"scope on an iron-sight gun", [](Json& t) { t["guns"][2]["scope"] = true; },
       "guns.json: record 2 \"AK47\": field \"scope\": must be false"},
      {"shotgun without pellets", [](Json& t) { t["guns"][3]["pellets"] = 1; },
       "guns.json: record 3 \"Armsel\": field \"pellets\": must be at least 2"},
      {"reserve above the limit", [](Json& t) { t["guns"][9]["reserve"] = 999; },
       "guns.json: record 9 \"PDR\": field \"reserve\": must be at most maxAmmo 360, got 999"},
      {"wrong reload camera", [](Json& t) { t["guns"][6]["reloadCamera"] = "CamReloadMP5"; },
       "guns.json: record 6 \"M64\": field \"reloadCamera\": must be \"CamReloadAK47\""},
      {"out-of-order index", [](Json& t) { t["guns"][5]["index"] = 6; },
       "guns.json: record 5 \"SRS A2\": field \"index\": must be 5"},
      {"missing camera size", [](Json& t) { t["guns"][5]["camera"].erase("orthoSize"); },
       "guns.json: record 5 \"SRS A2\" camera: field \"orthoSize\": missing"},
      {"short camera pose", [](Json& t) { t["guns"][0]["camera"]["zoomInPosition"] = Json::array({0, 1}); },
       "guns.json: record 0 \"Pistol\" camera: field \"zoomInPosition\": must be three numbers"},
      {"a gun short", [](Json& t) { t["guns"].erase(15); }, "guns.json: table: field \"guns\": must be a list of 16 guns"},
      {"melee without a swing", [](Json& t) { t["melee"][1]["swingDelay"] = 0; },
       "guns.json: melee record 1 \"Sword\": field \"swingDelay\": must be above 0"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the damage done by one does not reach the next.
    Json table = shippedTable();
    c.spoil(table);
    const GunLoad load = GunTable::parse(table.dump(), "guns.json");
    EXPECT_FALSE(load.table) << c.what;
    // A search for part of the text is enough, since some messages go on after it, for example
    // with the list of allowed gun types.
    EXPECT_NE(load.error.find(c.error), std::string::npos) << c.what << ": got " << load.error;
  }
}

TEST(GunTable, an_unreadable_or_malformed_file_is_an_error_naming_it) {
  EXPECT_EQ(GunTable::load("/nonexistent/guns.json").error, "/nonexistent/guns.json: cannot be read");
  const GunLoad load = GunTable::parse("{\"guns\": [", "guns.json");
  EXPECT_FALSE(load.table);
  EXPECT_EQ(load.error.rfind("guns.json: not valid JSON", 0), 0u) << load.error;
  // 1e999 is well-formed JSON but too large for a double, so the parser refuses it and the loader
  // has to report that like a syntax error.
  const GunLoad huge = GunTable::parse("{\"guns\": [1e999]}", "guns.json");
  EXPECT_EQ(huge.error.rfind("guns.json: not valid JSON", 0), 0u) << huge.error;
  // Lists nested 200000 deep are valid JSON, so this gets past the parser. It is refused because
  // the outer list holds one entry instead of 16, and the message must stay short rather than
  // quote the value.
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  const GunLoad deep = GunTable::parse("{\"about\": \"deep\", \"guns\": " + nested + "}", "guns.json");
  EXPECT_EQ(deep.error.rfind("guns.json: table: field \"guns\": must be a list of", 0), 0u) << deep.error.substr(0, 200);
  EXPECT_LT(deep.error.size(), 200u);
}

TEST(GunTable, a_record_fills_the_weapon_and_its_reload_kind) {
  const GunLoad load = GunTable::load(tablePath());
  ASSERT_TRUE(load.table) << load.error;
  WeaponBehavior shotgun;
  const GunRecord& armsel = *load.table->gun(3);
  GunTable::apply(armsel, shotgun);
  EXPECT_EQ(shotgun.bulletsPerClip, armsel.magazine);
  EXPECT_EQ(shotgun.bulletsLeft, armsel.magazine);
  // The reload amount depends on the kind of gun: the shotgun takes 1 round per step, while the
  // rifle below takes its whole magazine.
  EXPECT_EQ(shotgun.bulletsToReload, 1) << "one cartridge at a time";
  EXPECT_EQ(shotgun.projectileCount, armsel.pellets);
  EXPECT_TRUE(shotgun.semiAuto);

  WeaponBehavior rifle;
  const GunRecord& m416 = *load.table->gun(10);
  GunTable::apply(m416, rifle);
  EXPECT_EQ(rifle.bulletsToReload, m416.magazine) << "whole-magazine reload";
  EXPECT_TRUE(rifle.burstFire);
  EXPECT_FLOAT_EQ(rifle.zoomFOV, m416.zoomFOV);
  EXPECT_EQ(rifle.ammo, m416.reserve);
}
