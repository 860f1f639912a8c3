/*
 * Checks the sniper level table against the shipped data. One test loads the file as it stands;
 * the other changes a single value in a freshly parsed copy, writes it back to text and parses
 * that. Every refused record must give no table and an error that leads from the file name to the
 * record and field.
 */
#include "content/scenes/SniperLevelTable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace content {
namespace {

nlohmann::json shippedTable() {
  std::ifstream in(std::string(QM_CONTENT_DIR) + "/data/sniper_levels.json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(SniperLevelTable, the_shipped_table_holds_14_levels_each_ending_as_its_level_must) {
  const SniperLevelTableLoad load = SniperLevelTable::load(std::string(QM_CONTENT_DIR) + "/data/sniper_levels.json");
  ASSERT_TRUE(load.table) << load.error;
  ASSERT_EQ(load.table->levels.size(), 14u);
  // Index 7 is level 8. Its first objective has the radar and a status update at 4, the value that
  // a case below changes to 3.
  const SniperLevelRecord& eight = load.table->levels[7];
  ASSERT_TRUE(eight.objectives.front().radar);
  EXPECT_EQ(eight.objectives.front().statusUpdateAt, 4);
}

TEST(SniperLevelTable, bad_records_are_refused_naming_the_record_and_the_field) {
  struct Case {
    const char* why;
    // A plain function pointer is enough because the edits capture nothing; each changes the table
    // it is handed.
    void (*edit)(nlohmann::json&);
    const char* error;
  };
  const Case cases[] = {
      {"a level out of order", [](nlohmann::json& t) { t["levels"][2]["level"] = 4; }, "level 3: field \"level\""},
      {"a last objective that does not end on the kill camera",
       [](nlohmann::json& t) { t["levels"][0]["objectives"][0]["killCamera"] = false; }, "level 1: field \"objectives\""},
      {"a status update that is not the objective's kills",
       [](nlohmann::json& t) { t["levels"][7]["objectives"][0]["statusUpdateAt"] = 3; },
       "level 8: objective 1: field \"statusUpdateAt\""},
      {"a post that is not a point", [](nlohmann::json& t) { t["levels"][4]["objectives"][0]["post"] = {1, 2}; },
       "level 5: objective 1: field \"post\""},
      {"a challenge kind that does not exist", [](nlohmann::json& t) { t["levels"][1]["challenges"][0]["type"] = 8; },
       "level 2: challenge 1: field \"type\""},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so an earlier edit cannot cause a later refusal.
    nlohmann::json table = shippedTable();
    c.edit(table);
    const SniperLevelTableLoad load = SniperLevelTable::parse(table.dump(), "sniper_levels.json");
    EXPECT_FALSE(load.table) << c.why;
    // Records are counted from 1 in the message: an edit to levels[7], objectives[0] is reported
    // as level 8, objective 1. The check on the next line also needs the file name at the very
    // start.
    EXPECT_NE(load.error.find(c.error), std::string::npos) << c.why << ": " << load.error;
    EXPECT_EQ(load.error.rfind("sniper_levels.json: ", 0), 0u) << load.error;
  }
}

}  // namespace
}  // namespace content
