// Every content table and map is checked at start: a bad one is named with
// its file, record and field before anything runs.

#include "content/Validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>


namespace content {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// A copy of the content folder's tables and maps that a test may spoil.
class ContentCopy : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at once in separate folders. Tests within one
  // process share the path, so whatever is left there is removed first. The root must exist before
  // the copy, which creates just the last folder of its target.
  ContentCopy() : dir_(fs::temp_directory_path() / ("quillmarsh-content-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* folder : {"data", "maps"}) fs::copy(contentDir() / folder, dir_ / folder);
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~ContentCopy() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Parses the file, lets the change alter it in place and writes it back. The reading stream is a
  // temporary that closes at the end of its statement, before the same file is opened for writing.
  void edit(const std::string& file, const std::function<void(Json&)>& change) const {
    Json j;
    std::ifstream(dir_ / file) >> j;
    change(j);
    std::ofstream(dir_ / file) << j.dump(2);
  }
  // Replaces the whole file, or creates it if the name is new.
  void write(const std::string& file, const std::string& text) const { std::ofstream(dir_ / file) << text; }

  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// The baseline for the tests below: they expect exact numbers of errors, which holds only if the
// untouched content gives none.
TEST_F(ContentCopy, the_shipped_content_is_sound) { EXPECT_THAT(validate(contentDir()), ElementsAre()); }

// The file path is relative to the root of the copy, and the change spoils the parsed JSON in
// place.
struct Spoiled {
  const char* file;
  std::function<void(Json&)> change;
  std::vector<const char*> named;  // what the message must name
};

TEST_F(ContentCopy, a_bad_table_or_map_is_named_by_file_record_and_field) {
  const Spoiled cases[] = {
      {"data/guns.json", [](Json& j) { j["guns"][2]["damage"] = "lots"; }, {"guns.json", "AK47", "damage"}},
      {"data/guns.json", [](Json& j) { j["shop"]["guns"][5]["item_Price"] = "free"; },
       {"guns.json", "SRS A2", "item_Price"}},
      {"data/range_props.json", [](Json& j) { j["barrel"]["radius"] = -7; }, {"range_props.json", "barrel", "radius"}},
      {"data/soldier.json", [](Json& j) { j["gun"]["rateOfFire"] = 0; }, {"soldier.json", "gun", "rateOfFire"}},
      {"data/soldier.json", [](Json& j) { j["brain"]["type"] = "Coward"; }, {"soldier.json", "brain", "type"}},
      {"data/classic_levels.json", [](Json& j) { j["levels"][0]["enemies"] = -4; },
       {"classic_levels.json", "enemies"}},
      {"maps/firing_range.json", [](Json& j) { j["boxes"][0]["size"] = {76, 0.5}; },
       {"firing_range.json", "Floor", "size"}},
      {"maps/player_test.json", [](Json& j) { j["boxes"][1]["position"] = "here"; }, {"player_test.json", "position"}},
  };
  for (const Spoiled& c : cases) {
    SCOPED_TRACE(c.file);
    ContentCopy::edit(c.file, c.change);
    const std::vector<std::string> errors = validate(dir());
    // Exactly one error: a single bad value must not set off further messages, and errors[0] below
    // needs an entry to read.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* word : c.named) EXPECT_THAT(errors[0], HasSubstr(word));
    // Mended again for the next case.
    for (const char* folder : {"data", "maps"}) {
      // The folder goes first because fs::copy without an overwrite option fails on files that
      // already exist.
      fs::remove_all(dir() / folder);
      fs::copy(contentDir() / folder, dir() / folder);
    }
  }
}

// The table is cut off in the middle of an array. ElementsAre with one matcher allows exactly one
// error, so the text file must pass without a message.
TEST_F(ContentCopy, a_table_no_loader_claims_must_still_be_json) {
  write("data/levels.json", "{\"levels\": [1, 2,");
  write("data/notes.txt", "not a table");
  EXPECT_THAT(validate(dir()), ElementsAre(HasSubstr("levels.json: not valid JSON")));
}

// The two files fail in different ways: "[]" is valid JSON of the wrong shape, while an empty file
// is no JSON at all. The checks by index also fix the order, tables before maps.
TEST_F(ContentCopy, every_bad_file_is_reported_not_only_the_first) {
  write("data/guns.json", "[]");
  write("maps/test_map.json", "");
  const std::vector<std::string> errors = validate(dir());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("guns.json"));
  EXPECT_THAT(errors[1], HasSubstr("test_map.json"));
}

}  // namespace
}  // namespace content
