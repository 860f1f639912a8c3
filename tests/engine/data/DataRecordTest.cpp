/*
 * Checks the messages given for bad data files, which must name the file and, where there is one,
 * the field. Most cases go through failureOf, which parses a text and reads one bounded number
 * from it; the rest call the excerpt, level list and document readers directly.
 */
#include "engine/data/DataRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::data {
namespace {

const std::string kFile = "content/maps/test.json";

// Returns the error's message, or an empty string when the text is accepted. Only DataError is
// caught, so another kind of exception would fail the test that called it.
std::string failureOf(std::string_view text) {
  try {
    const Json j = parse(text, kFile);
    Record r(kFile, "map", j);
    r.integer("n", -5, 5);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(DataRecord, whatever_the_json_library_refuses_is_an_error_naming_the_file) {
  for (const char* text : {"{\"n\": 1e999}", "{\"n\": -1e999}", "{\"n\": \"\xff\xfe\"}", "{\"n\": ", "\x01", ""}) {
    const std::string error = failureOf(text);
    // rfind with position 0 is a prefix test; the wording after the prefix is the JSON library's
    // own and is left open.
    EXPECT_EQ(error.rfind(kFile + ": not valid JSON: ", 0), 0u) << "for " << text << ": " << error;
  }
}

TEST(DataRecord, nesting_two_hundred_thousand_deep_gives_a_short_message) {
  const size_t depth = 200000;
  const std::string lists = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(failureOf(lists), kFile + ": map: must be an object, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...");

  std::string objects;
  // The outermost value is an object here, so the check gets as far as field "n" and the excerpt
  // shows that field's nested value.
  for (size_t i = 0; i < depth; ++i) objects += "{\"n\":";
  objects += "1" + std::string(depth, '}');
  EXPECT_EQ(failureOf(objects), kFile + ": map: field \"n\": must be a whole number in [-5, 5], got "
                                        "{\"n\":{\"n\":{\"n\":{\"n\":{\"n\":{\"n\":{\"n\":{\"...");
}

TEST(DataRecord, excerpt_is_the_compact_json_cut_at_forty_characters) {
  // These texts are already compact and under forty characters, so the library's own dump is the
  // expected result.
  for (const char* text : {"1", "\"coins\"", "[1,2,[3,{}]]", "{\"a\":[true,null],\"b\":{\"c\":\"d\\n\"}}", "[]", "{}",
                           "[1.5,-2,\"x\",{\"k\":[]}]"}) {
    const Json j = Json::parse(text);
    EXPECT_EQ(shown(j), j.dump()) << text;
  }
  const Json longList = Json::parse("[1000000,2000000,3000000,4000000,5000000,6000000]");
  // The full text has 49 characters; 37 of them and the three dots make forty.
  EXPECT_EQ(shown(longList), "[1000000,2000000,3000000,4000000,5000...");
  EXPECT_EQ(shown(Json(std::string(100, 'x'))), "\"" + std::string(36, 'x') + "...");
}

TEST(DataRecord, whole_number_past_the_signed_range_is_out_of_range_not_wrapped) {
  // The first is 2^64 - 1, which would wrap to -1 in a signed 64-bit integer and so pass as in
  // range. "2.0" lies within the bounds but is not written as a whole number.
  for (const char* n : {"18446744073709551615", "9223372036854775808", "-9223372036854775808", "6", "-6", "2.0"}) {
    const std::string error = failureOf(std::string("{\"n\": ") + n + "}");
    EXPECT_NE(error.find("field \"n\": must be a whole number in [-5, 5]"), std::string::npos) << n << ": " << error;
  }
  // Both ends of the range are allowed.
  EXPECT_EQ(failureOf("{\"n\": 5}"), "");
  EXPECT_EQ(failureOf("{\"n\": -5}"), "");
}

TEST(DataRecord, a_level_list_must_stand_alone_beside_its_about_and_hold_every_level) {
  struct Case {
    const char* doc;
    const char* error;  ///< empty: the list is returned
  };
  const Case cases[] = {
      {R"({"about": "two levels", "levels": [{}, {}]})", ""},
      {R"([1, 2])", ": the table must be an object"},
      {R"({"levels": [{}, {}]})", ": table: field \"about\": missing"},
      {R"({"about": "x", "levels": [{}, {}], "extra": 1})", ": table: field \"extra\": unknown field"},
      {R"({"about": "x", "levels": [{}]})", ": table: field \"levels\": must be a list of 2 levels, got [{}]"},
      {R"({"about": "x", "levels": {"a": 1}})", ": table: field \"levels\": must be a list of 2 levels, got {\"a\":1}"},
  };
  for (const Case& c : cases) {
    const Json doc = parse(c.doc, kFile);
    try {
      EXPECT_EQ(levelList(doc, kFile, 2).size(), 2u) << c.doc;
      // Reached only when nothing was thrown, so a case that expected an error fails here.
      EXPECT_STREQ(c.error, "") << c.doc;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), kFile + c.error) << c.doc;
    }
  }
}

TEST(DataRecord, a_document_that_cannot_be_read_names_its_path) {
  try {
    readDocument("/no/such/dir/table.json");
    // Without this the test would pass when no exception came.
    ADD_FAILURE() << "read a file that is not there";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), "/no/such/dir/table.json: cannot be read");
  }
}

}  // namespace
}  // namespace eng::data
