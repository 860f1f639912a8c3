// Writes that belong together (a purchase: the gun and the coins) reach the
// file together or not at all.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// How many rows the file holds, as another connection reads it.
int rowCount(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Starts at -1 so that a query that fails, say because the table is missing, can't be taken for
  // an empty table, which gives 0.
  int n = -1;
  sqlite3_exec(
      db, "SELECT count(*) FROM prefs",
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::stoi(values[0]);
        return 0;
      },
      &n, nullptr);
  sqlite3_close(db);
  return n;
}

// Log and Trace are static and outlive a test, so each test clears them first. `dir` must stay
// declared before `file`: members are built in order and `file` is taken from it.
class PrefStoreBatch : public testing::Test {
 protected:
  PrefStoreBatch() {
    Log::clear();
    Trace::clear();
  }
  test::TempDir dir;
  const fs::path file = dir.file();
};

TEST_F(PrefStoreBatch, a_purchase_reads_its_own_writes_and_reaches_the_file_whole) {
  {
    // The braces close this store before the second one opens, so the checks after them read
    // values that came from the file.
    auto store = PrefStore::open(file);
    store->setInt("PlayerCash", 1000);
    store->batch([&] {
      store->setString("Gun4", "Purchased");
      EXPECT_EQ(store->getString("Gun4"), "Purchased");
      store->setInt("PlayerCash", store->getInt("PlayerCash") - 650);
      EXPECT_EQ(store->getInt("PlayerCash"), 350);
      store->deleteKey("Gun4_Trial");
      // Nothing of it is in the file until the batch ends.
      EXPECT_FALSE(store->isSaved("Gun4"));
      // The one row is PlayerCash with its 1000 from before the batch: a second connection sees
      // committed data only.
      EXPECT_EQ(rowCount(file), 1);
    });
    EXPECT_TRUE(store->isSaved("Gun4"));
    EXPECT_TRUE(store->isSaved("PlayerCash"));
    EXPECT_EQ(rowCount(file), 2);
  }
  auto store = PrefStore::open(file);
  EXPECT_EQ(store->getString("Gun4"), "Purchased");
  EXPECT_EQ(store->getInt("PlayerCash"), 350);
  // Every write is traced as a single write is.
  std::vector<std::string> lines;
  for (const TraceLine& line : Trace::lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"set \"PlayerCash\" int 1000",
                                             "set \"Gun4\" string \"Purchased\"",
                                             "set \"PlayerCash\" int 350",
                                             "delete \"Gun4_Trial\""}));
}

TEST_F(PrefStoreBatch, a_batch_that_throws_half_way_leaves_nothing_in_memory_or_the_file) {
  auto store = PrefStore::open(file);
  store->setInt("PlayerCash", 1000);
  store->setString("Gun1", "Purchased");
  store->setInt("Stamp", 3);
  const auto before = store->entries();

  EXPECT_THROW(store->batch([&] {
    store->setInt("PlayerCash", 0);
    store->setString("Gun2", "Purchased");
    store->deleteKey("Stamp");
    store->deleteAll();
    store->setInt("PlayerCash", 1);
    // The exception must pass out of batch() to the caller. Five writes came before it (three
    // sets, one delete, one delete of everything), which is the 5 in the log message.
    throw std::runtime_error("the prize table has no such prize");
  }),
               std::runtime_error);

  EXPECT_EQ(store->entries(), before);
  EXPECT_TRUE(store->isSaved("PlayerCash"));
  // Gun2 is in neither memory nor the file after the undo; isSaved asks whether the two agree, so
  // it holds for an absent key too.
  EXPECT_TRUE(store->isSaved("Gun2"));
  EXPECT_TRUE(Log::contains(fmt::format(
      "Preference store {}: a batch of 5 writes was not committed; none of them was kept",
      file.string())));
  store.reset();
  EXPECT_EQ(PrefStore::open(file)->entries(), before);
}

TEST_F(PrefStoreBatch, a_reset_in_a_batch_replaces_the_whole_store_at_once) {
  {
    auto store = PrefStore::open(file);
    store->setInt("PlayerCash", 900);
    store->setString("Gun1", "Purchased");
    store->batch([&] {
      store->deleteAll();
      store->setInt("LevelNumbers", 1);
      // The file still has PlayerCash and Gun1 here; the wipe and the new key arrive in one step,
      // so no reader finds it empty in between.
      EXPECT_EQ(rowCount(file), 2);
    });
    EXPECT_EQ(rowCount(file), 1);
  }
  auto store = PrefStore::open(file);
  EXPECT_EQ(store->entries(), (PrefEntries{{"LevelNumbers", 1}}));
}

TEST_F(PrefStoreBatch, an_inner_batch_joins_the_outer_one) {
  auto store = PrefStore::open(file);
  store->setInt("LevelNumbers", 4);
  // The outer batch fails after the inner one ended: nothing of either stays.
  EXPECT_THROW(store->batch([&] {
    store->batch([&] { store->setInt("LevelNumbers", 5); });
    EXPECT_FALSE(store->isSaved("LevelNumbers"));
    throw std::runtime_error("award failed");
  }),
               std::runtime_error);
  EXPECT_EQ(store->getInt("LevelNumbers"), 4);

  // An inner batch that fails is undone alone; the outer one goes on.
  store->batch([&] {
    store->setInt("Coins", 10);
    try {
      store->batch([&] {
        store->setInt("Coins", 99);
        store->setInt("Gems", 1);
        throw std::runtime_error("no gems today");
      });
    } catch (const std::runtime_error&) {
    }
    // The undo goes back to where the inner batch began, so Coins is 10 again, the outer batch's
    // own write, and not absent as it was before the outer one.
    EXPECT_EQ(store->getInt("Coins"), 10);
    EXPECT_FALSE(store->hasKey("Gems"));
    store->setInt("LevelNumbers", 5);
  });
  store.reset();
  auto reopened = PrefStore::open(file);
  EXPECT_EQ(reopened->getInt("Coins"), 10);
  EXPECT_EQ(reopened->getInt("LevelNumbers"), 5);
  EXPECT_FALSE(reopened->hasKey("Gems"));
}

TEST_F(PrefStoreBatch, a_batch_dropped_without_commit_is_undone) {
  auto store = PrefStore::openInMemory();
  store->setInt("PlayerCash", 5);
  {
    // The object form of a batch: leaving its scope without commit() puts 5 back, so an early
    // return would undo the writes too.
    PrefBatch batch(*store);
    store->setInt("PlayerCash", 6);
  }
  EXPECT_EQ(store->getInt("PlayerCash"), 5);
  {
    PrefBatch batch(*store);
    store->setInt("PlayerCash", 7);
    batch.commit();
  }
  EXPECT_EQ(store->getInt("PlayerCash"), 7);
}

TEST_F(PrefStoreBatch, prefs_batch_runs_on_the_installed_store) {
  Prefs::install(PrefStore::open(file));
  Prefs::batch([] {
    Prefs::setString("DailyPrize3", "Claimed");
    Prefs::setInt("DailyStamp", 3);
  });
  Prefs::install(nullptr);
  auto store = PrefStore::open(file);
  EXPECT_EQ(store->getString("DailyPrize3"), "Claimed");
  EXPECT_EQ(store->getInt("DailyStamp"), 3);
}

// The file fails while the batch's transaction is being written (here the
// file-size limit, as a full disk would): the file keeps what it had, the
// run keeps the batch in memory.
TEST_F(PrefStoreBatch, a_batch_whose_commit_fails_half_way_leaves_nothing_half_written) {
  {
    auto store = PrefStore::open(file);
    store->setInt("PlayerCash", 1000);
  }
  // The size limit and the signal setting apply to the whole process, and a lowered hard limit
  // can't be raised again without privilege, so they are set in a child.
  const test::ChildResult run = test::runInChild(test::PlayerAccount{}, [&] {
    Log::clear();
    auto store = PrefStore::open(file);
    // By default this signal ends the process when a write passes the limit; once it is ignored,
    // the write fails with an error that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    store->batch([&] {
      store->setInt("PlayerCash", 350);
      store->setString("Gun4", "Purchased");
      // A long note takes the transaction past the limit part of the way in.
      store->setString("Gun4_Note", std::string(200 * 1024, 'n'));
    });
    // Prints 350 0 when memory has the new cash but Gun4 isn't saved. The log lines follow because
    // the child's Log is not visible to the parent.
    std::string out = fmt::format("{} {:d}\n", store->getInt("PlayerCash"), store->isSaved("Gun4"));
    for (const LogLine& line : Log::lines()) out += line.text + "\n";
    return out;
  });
  ASSERT_TRUE(run.exited && run.code == 0) << run.code;
  EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "350 0") << run.output;
  // The three settings are PlayerCash, Gun4 and Gun4_Note. The match stops at the bracket, leaving
  // the reason open.
  EXPECT_NE(run.output.find(fmt::format("Preference store {} could not save 3 settings (",
                                        file.string())),
            std::string::npos)
      << run.output;

  Log::clear();
  auto store = PrefStore::open(file);
  // The message part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
  EXPECT_EQ(store->getInt("PlayerCash"), 1000);
  EXPECT_FALSE(store->hasKey("Gun4"));
  EXPECT_FALSE(store->hasKey("Gun4_Note"));
}

}  // namespace
}  // namespace eng
