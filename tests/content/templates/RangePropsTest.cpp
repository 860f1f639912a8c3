/*
 * Checks the loader of the range props table, once on the shipped file and then on texts broken in
 * one place each. A load gives either the props or an error, and the error has to lead a table's
 * editor to the file, the record and the field.
 */
#include "content/templates/RangeProps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* kGood = R"({
  "about": "test",
  "crate": {"hitPoints": 60},
  "witness": {"hitPoints": 1000},
  "barrel": {"hitPoints": 30, "explosionDamage": 200, "radius": 7, "blastForce": 15, "damageDelay": 0.2},
  "grenade": {"explosionDamage": 200, "radius": 7, "blastForce": 15, "damageDelay": 0.2, "fuseTime": 2, "throwSpeed": 9},
  "mine": {"explosionDamage": 200, "radius": 1.5, "damageDelay": 0.2},
  "ammoBox": {"weaponNumber": 0, "ammoToAdd": 24},
  "character": {"hitPoints": 100, "headMultiplier": 3}
})";

// Replaces the first occurrence only. The text to replace must be present in kGood, since replace
// throws when find returns npos.
std::string with(const std::string& from, const std::string& to) {
  std::string text = kGood;
  text.replace(text.find(from), from.size(), to);
  return text;
}

}  // namespace

TEST(RangeProps, the_shipped_table_loads) {
  RangePropsLoad load = RangeProps::load(std::string(QM_CONTENT_DIR) + "/data/range_props.json");
  ASSERT_TRUE(load.props) << load.error;
  EXPECT_FLOAT_EQ(load.props->barrel.radius, 7.0f);
  EXPECT_FLOAT_EQ(load.props->fuseTime, 2.0f);
}

TEST(RangeProps, a_bad_table_names_the_file_the_record_and_the_field) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The first case matches on into the grenade record, because the grenade has the same radius
  // text and the barrel's is the one to change. A misspelt key is reported under its own record, a
  // missing record under the table itself.
  const Case cases[] = {
      {with("\"radius\": 7, \"blastForce\": 15, \"damageDelay\": 0.2},\n  \"grenade\"",
            "\"radius\": -7, \"blastForce\": 15, \"damageDelay\": 0.2},\n  \"grenade\""),
       "range.json: barrel: field \"radius\""},
      {with("\"ammoToAdd\"", "\"ammoToAd\""), "range.json: ammoBox: field \"ammoToAd\""},
      {with("\"crate\": {\"hitPoints\": 60},", ""), "range.json: table: field \"crate\""},
      {"{ not json", "range.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    // The second argument is just the name used in messages; no file is opened.
    RangePropsLoad load = RangeProps::parse(c.text, "range.json");
    EXPECT_FALSE(load.props);
    EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
  }
}
