// The run's summary says what reached the store's file, and what did not.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/app/RunFixture.h"

namespace app::test {
namespace {

using ::testing::HasSubstr;

using StoreSummary = RunFixture;

TEST_F(StoreSummary, writes_that_reached_the_file_are_stored_this_run) {
  // Leaves Gun1 as Locked on disk, so the second run's identical write changes nothing. The
  // summary line checked below ends right after Coins, which shows that Gun1 is not listed with
  // it.
  ASSERT_EQ(runScript("pref set Coins int 5\npref set Gun1 string Locked\n").exitCode, 0);
  const RunResult r = runScript("pref set Coins int 120\npref set Gun1 string Locked\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("  stored this run: \"Coins\" int 120\n"));
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("not saved")));
}

TEST_F(StoreSummary, writes_the_file_never_got_are_not_reported_as_stored) {
  ASSERT_EQ(runScript("pref set Coins int 5\n").exitCode, 0);
  // Another program holds the store's write lock for the whole run.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so the lock
  // is in place before the run starts.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const RunResult r = runScript("pref set Coins int 120\n");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // A store that cannot be written does not fail the run; the summary alone tells of it.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("  stored this run: nothing\n"));
  EXPECT_THAT(r.output,
              HasSubstr("  not saved (the store could not be written): \"Coins\" int 120\n"));
  // The value from the first run is still on disk.
  EXPECT_EQ(reopenStore()->getInt("Coins"), 5);
}

}  // namespace
}  // namespace app::test
