// The guns table's shop section: the shipped table loads, and a bad field
// stops the load naming the file, the record and the field.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "engine/data/DataRecord.h"
#include "game/menus/shop/GunShopTable.h"

namespace {

// The table is looked for under QM_SOURCE_DIR, or under the working directory when that is not
// set. A file that cannot be read gives an empty string, so the failure shows up in the parse.
std::string shippedTable() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  const auto text = eng::data::readFile(std::string(root ? root : ".") + "/content/data/guns.json");
  return text ? *text : std::string();
}

TEST(GunShopTable, the_shipped_table_prices_all_15_guns_in_gun_order) {
  const GunShopLoad load = GunShopTable::parse(shippedTable(), "guns.json");
  // Stops the test here on a failed load, since the lines below read through load.table.
  ASSERT_TRUE(load.table) << load.error;
  ASSERT_EQ(load.table->guns.size(), 15u);
  EXPECT_EQ(load.table->guns[0].name, "Pistol");
  EXPECT_EQ(load.table->guns[14].name, "AM Rifle");
  // specs() has to keep the order of the guns, so that one index serves both lists.
  EXPECT_EQ(load.table->specs()[14].gunName, "AM Rifle");
}

TEST(GunShopTable, a_bad_field_names_the_file_the_record_and_the_field) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // Each case breaks one value, and its message is a part of the error to look for. The field
  // named may differ from the one changed: turning off purchaseableWithCash for M64 is reported
  // against purchaseString.
  const Case cases[] = {
      {"/shop/guns/2/name", "AK-47", "guns.json: shop record 2 \"AK-47\": field \"name\": must be \"AK47\""},
      {"/shop/guns/3/item_Price", -5, "shop record 3 \"Armsel\": field \"item_Price\""},
      {"/shop/guns/4/specs/damage", 54, "\"Kriss Vector\" specs: field \"damage\""},
      {"/shop/guns/5/specs/magSize", 2.5, "field \"magSize\""},
      {"/shop/guns/6/purchaseableWithCash", false, "shop record 6 \"M64\": field \"purchaseString\""},
      {"/shop/guns/7/price", 5, "shop record 7 \"MP6\""},
  };
  for (const Case& c : cases) {
    // Parsed afresh each time, so that one case's bad value does not carry over into the next.
    nlohmann::json doc = nlohmann::json::parse(shippedTable());
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    const GunShopLoad load = GunShopTable::parse(doc.dump(), "guns.json");
    EXPECT_FALSE(load.table) << c.pointer;
    EXPECT_NE(load.error.find(c.message), std::string::npos) << c.pointer << ": " << load.error;
  }
  nlohmann::json doc = nlohmann::json::parse(shippedTable());
  // Removes the last gun, which leaves 14 records.
  doc["shop"]["guns"].erase(14);
  EXPECT_NE(GunShopTable::parse(doc.dump(), "guns.json").error.find("must be a list of 15 guns"), std::string::npos);
}

}  // namespace
