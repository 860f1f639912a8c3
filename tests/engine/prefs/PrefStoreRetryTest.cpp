// A write that cannot reach the file (another program holds it locked past
// the wait) is kept in memory and written again, not lost: with the next
// write, at save() and when the store closes.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// Another program on the same file: reads what the file holds, and can
/// hold its write lock.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 1000);
  }
  ~OtherProgram() { sqlite3_close(db_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  void lock() { ASSERT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); }
  void unlock() { ASSERT_EQ(sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

  /// Every row in the file, as "kind value".
  std::map<std::string, std::string> rows() {
    std::map<std::string, std::string> out;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
          fmt::format("{} {}", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                      reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

int errorCount() {
  int n = 0;
  for (const LogLine& line : Log::lines()) n += line.level == LogLevel::Error;
  return n;
}

class PrefStoreRetry : public testing::Test {
 protected:
  PrefStoreRetry() { Log::clear(); }
  test::TempDir dir;
  const fs::path file = dir.file();
};

TEST_F(PrefStoreRetry, a_locked_write_reaches_the_file_with_the_next_write_after_the_lock_goes) {
  auto store = PrefStore::open(file);
  store->setInt("PlayerCash", 100);
  OtherProgram other(file);
  other.lock();

  store->setInt("PlayerCash", 40);
  store->setString("Gun3", "Purchased");
  store->deleteKey("PlayerCash");
  store->setInt("PlayerCash", 40);
  // Memory has the writes; the file has none of them yet.
  EXPECT_EQ(store->getInt("PlayerCash"), 40);
  EXPECT_EQ(store->getString("Gun3"), "Purchased");
  EXPECT_FALSE(store->isSaved("PlayerCash"));
  EXPECT_FALSE(store->isSaved("Gun3"));
  // Said once, however many writes wait.
  EXPECT_EQ(errorCount(), 1);
  EXPECT_TRUE(Log::contains(fmt::format(
      "Preference store {} could not save \"PlayerCash\" (database is locked); kept in memory, it "
      "is saved again with the next write",
      file.string())))
      << Log::lines().back().text;
  EXPECT_EQ(other.rows(), (std::map<std::string, std::string>{{"PlayerCash", "int 100"}}));

  other.unlock();
  // The same value again: the shortcut must not skip what the file lacks.
  store->setInt("PlayerCash", 40);
  EXPECT_TRUE(store->isSaved("PlayerCash"));
  EXPECT_TRUE(store->isSaved("Gun3"));
  EXPECT_EQ(other.rows(), (std::map<std::string, std::string>{{"PlayerCash", "int 40"},
                                                              {"Gun3", "string Purchased"}}));
  EXPECT_TRUE(Log::contains(
      fmt::format("Preference store {} saved the settings it had kept in memory", file.string())));
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(PrefStoreRetry, a_locked_write_is_saved_when_the_store_closes) {
  auto store = PrefStore::open(file);
  OtherProgram other(file);
  other.lock();
  store->setInt("LevelNumbers", 6);
  store->deleteAll();
  store->setInt("LevelNumbers", 7);
  other.unlock();
  store.reset();

  EXPECT_EQ(other.rows(), (std::map<std::string, std::string>{{"LevelNumbers", "int 7"}}));
  EXPECT_EQ(errorCount(), 1);
}

TEST_F(PrefStoreRetry, save_waits_for_the_lock_and_writes_what_waits) {
  auto store = PrefStore::open(file);
  store->setInt("Stars", 1);
  OtherProgram other(file);
  other.lock();
  store->setInt("Stars", 3);
  other.unlock();
  store->save();
  EXPECT_TRUE(store->isSaved("Stars"));
  EXPECT_EQ(other.rows(), (std::map<std::string, std::string>{{"Stars", "int 3"}}));
}

TEST_F(PrefStoreRetry, a_lock_held_past_closing_names_what_was_not_saved) {
  auto store = PrefStore::open(file);
  OtherProgram other(file);
  other.lock();
  store->setInt("PlayerCash", 5);
  store->setString("Gun2", "Purchased");
  store.reset();
  other.unlock();

  EXPECT_TRUE(Log::contains(fmt::format(
      "Preference store {} closed with settings it could not save: \"Gun2\", \"PlayerCash\"",
      file.string())))
      << Log::lines().back().text;
  EXPECT_TRUE(other.rows().empty());
}

}  // namespace
}  // namespace eng
