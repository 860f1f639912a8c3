// An intact save the game cannot write, cannot read, or does not understand is
// still the player's progress: it is never moved aside or overwritten. Each
// case runs the game's side in a child process as a player (nobody, when the
// tests run as root), so that file modes bind it.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/ChildProcess.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// Every file under `dir` with its bytes, and every folder by name.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_directory()) {
      files[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

/// What differs between two snapshots, by name; empty when nothing does.
std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::string out;
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end()) out += name + " is gone; ";
    else if (it->second != bytes) out += name + " changed; ";
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) out += name + " appeared; ";
  return out;
}

/// A played-in save: 777 coins and a bought gun, closed cleanly.
void makeSave(const fs::path& file) {
  auto store = PrefStore::open(file);
  store->setInt("PlayerCash", 777);
  store->setString("Gun1", "Purchased");
}

/// What the game saw: opening, reading, writing, closing.
struct Seen {
  std::string log;  ///< every log line, one a line
  int cash = 0;
  bool writable = false;
  bool cashSaved = true;
  int cashAfterWrite = 0;
};

Seen parseSeen(const std::string& text) {
  Seen seen;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::istringstream head(line);
  head >> seen.cash >> seen.writable >> seen.cashSaved >> seen.cashAfterWrite;
  for (; std::getline(in, line);) seen.log += line + "\n";
  return seen;
}

/// The game's run on the store: it reads the cash, buys something for 100
/// and closes.
std::string playOn(const fs::path& file) {
  Log::clear();
  Seen seen;
  {
    auto store = PrefStore::open(file);
    seen.cash = store->getInt("PlayerCash", -1);
    seen.writable = store->writable();
    store->setInt("PlayerCash", seen.cash - 100);
    seen.cashAfterWrite = store->getInt("PlayerCash", -1);
    seen.cashSaved = store->isSaved("PlayerCash");
  }
  std::string out = fmt::format("{} {:d} {:d} {}\n", seen.cash, seen.writable, seen.cashSaved,
                                seen.cashAfterWrite);
  for (const LogLine& line : Log::lines()) out += line.text + "\n";
  return out;
}

struct AccessCase {
  const char* name;
  bool needsModes;  ///< only means anything when the game is not root
  std::function<void(const fs::path& file)> make;
  std::function<void(const fs::path& file)> undo;  ///< lets the test clean up
  int cashSeen;  ///< -1: the run starts on defaults
  const char* line;  ///< the one line that says what happened (with the file name in front)
};

void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }

void setMode(const fs::path& p, fs::perms mode) { fs::permissions(p, mode); }

void setLayoutVersion(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

void replaceWithFolder(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
  std::ofstream(file / "inside.txt") << "a folder someone made";
}

const AccessCase kCases[] = {
    {"read_only_file", true,
     [](const fs::path& f) { setMode(f, fs::perms::owner_read | fs::perms::others_read); },
     [](const fs::path& f) { setMode(f, fs::perms::owner_all); }, 777,
     "cannot be written (file is read-only); its settings are used, but progress will not be "
     "saved this run"},
    {"unreadable_file", true, [](const fs::path& f) { setMode(f, fs::perms::none); },
     [](const fs::path& f) { setMode(f, fs::perms::owner_all); }, -1,
     "could not be opened (unable to open database file: Permission denied); it is left as it "
     "is; settings are kept in memory for this run only"},
    {"read_only_folder", true,
     [](const fs::path& f) { setMode(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
     [](const fs::path& f) { setMode(f.parent_path(), fs::perms::owner_all); }, 777,
     "cannot be written (its folder is read-only); its settings are used, but progress will not "
     "be saved this run"},
    {"newer_layout", false, setLayoutVersion, [](const fs::path&) {}, -1,
     "was written by a newer version of the game (layout version 2); it is left as it is; "
     "settings are kept in memory for this run only"},
    {"folder_at_the_path", false, replaceWithFolder, [](const fs::path&) {}, -1,
     "is a folder, not a file; it is left as it is; settings are kept in memory for this run "
     "only"},
};

class PrefStoreAccess : public testing::TestWithParam<AccessCase> {};

TEST_P(PrefStoreAccess, an_intact_save_out_of_reach_stays_where_it_is_byte_for_byte) {
  const AccessCase& c = GetParam();
  std::string why;
  std::optional<test::PlayerAccount> player = test::playerAccount(why);
  if (!player && c.needsModes) GTEST_SKIP() << why;
  if (!player) player = test::PlayerAccount{};

  test::TempDir dir;
  const fs::path file = dir.file();
  makeSave(file);
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  test::giveToPlayer(*player, dir.path());
  test::giveToPlayer(*player, file);
  c.make(file);
  const auto before = snapshot(dir.path());

  const test::ChildResult run = test::runInChild(*player, [&] { return playOn(file); });
  c.undo(file);
  if (run.exited && run.code == test::kCannotDrop && c.needsModes)
    GTEST_SKIP() << "running as root, and privileges could not be dropped to nobody:nogroup";
  ASSERT_TRUE(run.exited && run.code == 0) << "the game's side ended with " << run.code;
  const Seen seen = parseSeen(run.output);

  EXPECT_EQ(differences(before, snapshot(dir.path())), "");
  EXPECT_NE(seen.log.find("Preference store " + file.string() + " " + c.line + "\n"),
            std::string::npos)
      << seen.log;
  EXPECT_EQ(seen.log.find("damaged"), std::string::npos) << seen.log;
  EXPECT_EQ(seen.cash, c.cashSeen);
  EXPECT_FALSE(seen.writable);
  // The write is kept for the run, and known not to be saved.
  EXPECT_EQ(seen.cashAfterWrite, c.cashSeen - 100);
  EXPECT_FALSE(seen.cashSaved);

  // Once the player puts the modes right, the save is all there.
  if (c.needsModes) {
    auto store = PrefStore::open(file);
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(store->getString("Gun1"), "Purchased");
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, PrefStoreAccess, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AccessCase>& info) {
                           return std::string(info.param.name);
                         });

// A full disk says "not now": the save is used as it is, never moved aside
// (here the file-size limit makes every write fail, as a full disk would).
TEST(PrefStoreAccess, a_full_disk_at_open_leaves_the_save_in_place_and_uses_it) {
  test::TempDir dir;
  const fs::path file = dir.file();
  makeSave(file);
  const auto before = snapshot(dir.path());

  const test::ChildResult run = test::runInChild(test::PlayerAccount{}, [&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    return playOn(file);
  });
  ASSERT_TRUE(run.exited && run.code == 0) << run.code;
  const Seen seen = parseSeen(run.output);

  // The failed open may leave an empty log and index beside the file, which
  // hold nothing and do no harm; the save itself is as it was.
  auto after = snapshot(dir.path());
  for (const char* companion : {"prefs.sqlite-wal", "prefs.sqlite-shm"})
    if (after.count(companion) && after[companion].empty()) after.erase(companion);
  EXPECT_EQ(differences(before, after), "");
  EXPECT_EQ(seen.log.find("damaged"), std::string::npos) << seen.log;
  EXPECT_NE(seen.log.find("progress will not be saved this run"), std::string::npos) << seen.log;
  EXPECT_EQ(seen.cash, 777);
  EXPECT_EQ(PrefStore::open(file)->getInt("PlayerCash"), 777);
}

// SQLite would read a name starting "file:" as a URI and write elsewhere.
TEST(PrefStoreAccess, a_relative_name_is_made_absolute_and_never_read_as_a_uri) {
  test::TempDir dir;
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  const fs::path given = fs::path("file:saves?mode=memory") / "prefs.sqlite";
  {
    auto store = PrefStore::open(given);
    EXPECT_EQ(store->path(), dir.path() / given);
    store->setInt("PlayerCash", 5);
  }
  fs::current_path(cwd);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / given));
  EXPECT_EQ(PrefStore::open(dir.path() / given)->getInt("PlayerCash"), 5);
}

}  // namespace
}  // namespace eng
