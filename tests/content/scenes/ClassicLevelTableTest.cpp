/*
 * Gives the level table parser text that is cut short, holds a number too large or nests 200,000
 * deep, and expects a short error instead of a table.
 */
#include "content/scenes/ClassicLevelTable.h"

#include <gtest/gtest.h>

#include <string>

namespace content {
namespace {

TEST(ClassicLevelTable, text_the_json_library_refuses_is_an_error_naming_the_file) {
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  for (const std::string& text : {std::string("{\"levels\": "), std::string("{\"levels\": [1e999]}"),
                                  "{\"about\": \"deep\", \"levels\": " + nested + "}"}) {
    const ClassicLevelTableLoad load = ClassicLevelTable::parse(text, "levels.json");
    EXPECT_FALSE(load.table);
    EXPECT_EQ(load.error.rfind("levels.json: ", 0), 0u) << load.error.substr(0, 200);
    // The nested text runs past 400,000 characters, so this bound shows that the error does not
    // quote it.
    EXPECT_LT(load.error.size(), 300u);
  }
}

}  // namespace
}  // namespace content
