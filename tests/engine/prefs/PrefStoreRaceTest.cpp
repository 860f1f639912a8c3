// Two copies of the game started together on a fresh data folder: both open
// the one store, neither moves the other's aside, every write of both lands.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 200;

/// One copy of the game: waits at the gate, opens the store, writes its keys
/// and exits 0 only when nothing was logged and every write was saved.
[[noreturn]] void runCopy(const fs::path& file, int gate, char name) {
  char go = 0;
  if (read(gate, &go, 1) < 0) _exit(3);
  Log::clear();
  auto store = PrefStore::open(file);
  for (int i = 0; i < kWrites; ++i) store->setInt(fmt::format("{}{}", name, i), i);
  const bool saved = store->writable() && store->isSaved(fmt::format("{}{}", name, kWrites - 1));
  store.reset();
  for (const LogLine& line : Log::lines()) fmt::print(stderr, "copy {}: {}\n", name, line.text);
  _exit(Log::lines().empty() && saved ? 0 : 1);
}

TEST(PrefStoreRace, two_copies_creating_the_store_at_once_both_keep_every_write) {
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    test::TempDir dir;
    const fs::path file = dir.path() / "fresh" / "prefs.sqlite";
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
      copies[c] = fork();
      ASSERT_NE(copies[c], -1);
      if (copies[c] == 0) {
        close(gate[1]);
        runCopy(file, gate[0], static_cast<char>('a' + c));
      }
    }
    close(gate[0]);
    // Both start at once: the gate opens for both when its write end closes.
    close(gate[1]);
    for (pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(copy, &status, 0), copy);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy logged or lost writes";
    }

    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
    Log::clear();
    auto store = PrefStore::open(file);
    EXPECT_TRUE(Log::lines().empty());
    for (char name : {'a', 'b'})
      for (int i = 0; i < kWrites; ++i)
        ASSERT_EQ(store->getInt(fmt::format("{}{}", name, i), -1), i) << name << i;
  }
}

}  // namespace
}  // namespace eng
