/*
 * Puts three kinds of unusable file where the store expects its own, opens the store over each,
 * and checks that the old file is moved aside under a numbered name, the reason is logged and a
 * fresh store works in its place. A DamageCase pairs the function that makes the file with the
 * reason expected in the log, and one parameterised test runs them all. The file must be complete
 * and closed before the store opens it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// += joins the text straight on, where / would add a separator: prefs.sqlite and -wal give
// prefs.sqlite-wal, the name SQLite uses for its write-ahead log.
fs::path withSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

// The fixed seed gives the same bytes on each run. An existing file is emptied first.
void writeGarbage(const fs::path& file, unsigned seed, std::size_t size) {
  std::mt19937 rng(seed);
  std::ofstream out(file, std::ios::binary);
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(rng()));
}

std::string damagedMessage(const fs::path& file, const std::string& reason, int n) {
  return fmt::format(
      "Preference store {} was damaged ({}); moved it to {}.damaged-{} and started with default "
      "settings",
      file.string(), reason, file.string(), n);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;
};

void makeGarbage(const fs::path& file) {
  writeGarbage(file, 7, 8192);
  writeGarbage(withSuffix(file, "-wal"), 8, 4096);
}

// A real store of a few pages, cut to half its size.
void makeTruncated(const fs::path& file) {
  {
    auto store = PrefStore::open(file);
    for (int i = 0; i < 300; ++i)
      store->setString("key " + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
  // A leftover log could still hold pages that the cut removes. The header survives the cut, so
  // SQLite accepts the file as a database and then misses pages.
  ASSERT_FALSE(fs::exists(withSuffix(file, "-wal")));
  fs::resize_file(file, fs::file_size(file) / 2);
}

void makeForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER);"
                             "INSERT INTO scores VALUES('k', 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

class PrefStoreDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(PrefStoreDamage, damaged_file_is_moved_aside_and_the_store_starts_fresh) {
  TempDir dir;
  const fs::path file = dir.file();
  GetParam().make(file);
  // Taken before the store opens, because opening moves the log away; of the three cases, garbage
  // alone leaves one.
  const bool hadLog = fs::exists(withSuffix(file, "-wal"));
  const fs::path aside = withSuffix(file, ".damaged-1");
  Log::clear();
  {
    auto store = PrefStore::open(file);
    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(Log::contains(damagedMessage(file, GetParam().reason, 1)))
        << (Log::lines().empty() ? "no log" : Log::lines().back().text);
    EXPECT_TRUE(fs::exists(aside));
    // A log found beside the file goes with it; none is left for the new one.
    EXPECT_EQ(fs::exists(withSuffix(aside, "-wal")), hadLog);
    EXPECT_TRUE(store->entries().empty());
    // k is in the foreign file's table and key 1 in the truncated store, so the defaults show that
    // nothing was carried over.
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getString("key 1", "default"), "default");
    store->setInt("k", 11);
  }
  Log::clear();
  auto store = PrefStore::open(file);
  EXPECT_EQ(store->getInt("k"), 11);
  EXPECT_TRUE(Log::lines().empty());
  EXPECT_FALSE(fs::exists(withSuffix(file, ".damaged-2")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreDamage,
    testing::Values(DamageCase{"garbage", makeGarbage, "file is not a database"},
                    DamageCase{"truncated", makeTruncated, "database disk image is malformed"},
                    DamageCase{"foreign", makeForeignDatabase, "not a preference store of this game"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(PrefStoreDamage, a_second_damaged_file_takes_the_next_free_name) {
  TempDir dir;
  const fs::path file = dir.file();
  Log::clear();
  writeGarbage(file, 1, 2048);
  // The returned store is a temporary and closes at the end of this line, so the next writeGarbage
  // overwrites a file this test no longer has open.
  PrefStore::open(file);
  writeGarbage(file, 2, 2048);
  PrefStore::open(file);

  EXPECT_TRUE(Log::contains(damagedMessage(file, "file is not a database", 2)));
  EXPECT_EQ(fs::file_size(withSuffix(file, ".damaged-1")), 2048u);
  EXPECT_EQ(fs::file_size(withSuffix(file, ".damaged-2")), 2048u);
}

}  // namespace
}  // namespace eng
