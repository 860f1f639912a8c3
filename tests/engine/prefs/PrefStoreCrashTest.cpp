// Killing the process at any moment loses no write whose call had returned.
// A child process writes keys 0..N and reports each index down a pipe once
// the call returns; the parent kills it with SIGKILL at a random point and
// checks the file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

std::string keyOf(int i) { return "k" + std::to_string(i); }

// Each index writes a value of its own, in turn as each kind.
void writeIndex(PrefStore& store, int i) {
  switch (i % 3) {
    case 0: store.setInt(keyOf(i), i * 7 + 1); break;
    case 1: store.setFloat(keyOf(i), static_cast<float>(i) + 0.25f); break;
    default: store.setString(keyOf(i), "value " + std::to_string(i)); break;
  }
  store.setInt("last", i);
}

bool holdsIndex(const PrefStore& store, int i) {
  switch (i % 3) {
    case 0: return store.getInt(keyOf(i), -1) == i * 7 + 1;
    case 1: return store.getFloat(keyOf(i), -1) == static_cast<float>(i) + 0.25f;
    default: return store.getString(keyOf(i)) == "value " + std::to_string(i);
  }
}

/// Opens the store and runs `step(store, i)` for i = 0, 1, ..., reporting
/// each index down the pipe once its call returned.
template <class Step>
[[noreturn]] void runWriter(const std::filesystem::path& file, int ackFd, Step step) {
  auto store = PrefStore::open(file);
  for (int i = 0; i < 10'000'000; ++i) {
    step(*store, i);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(0);
}

bool readIndex(int fd, int& index) {
  char buf[sizeof(int)];
  std::size_t got = 0;
  while (got < sizeof buf) {
    const ssize_t n = read(fd, buf + got, sizeof buf - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  std::memcpy(&index, buf, sizeof index);
  return true;
}

/// Kills a writer running `step` at a random point, six times, and hands
/// each store left behind to `check` with the last acknowledged index.
template <class Step, class Check>
void killWriterAtRandom(unsigned seed, Step step, Check check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    test::TempDir dir;
    const int acksBeforeKill = std::uniform_int_distribution<int>(1, 2500)(rng);
    const int delayUs = std::uniform_int_distribution<int>(0, 2000)(rng);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      runWriter(dir.file(), fds[1], step);
    }
    close(fds[1]);

    int acked = -1;
    for (int n = 0; n < acksBeforeKill && readIndex(fds[0], acked); ++n) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    while (readIndex(fds[0], acked)) {
    }
    close(fds[0]);
    ASSERT_GE(acked, acksBeforeKill - 1);

    Log::clear();
    auto store = PrefStore::open(dir.file());
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
    check(*store, acked);
  }
}

TEST(PrefStoreCrash, every_acknowledged_write_survives_a_kill) {
  killWriterAtRandom(1101, writeIndex, [](const PrefStore& store, int acked) {
    for (int i = 0; i <= acked; ++i) ASSERT_TRUE(holdsIndex(store, i)) << "lost write " << i;
    // The write in flight at the kill is either whole or absent.
    for (const auto& [key, value] : store.entries()) {
      if (key == "last") continue;
      const int i = std::stoi(key.substr(1));
      EXPECT_LE(i, acked + 1);
      EXPECT_TRUE(holdsIndex(store, i)) << key;
    }
    EXPECT_GE(store.getInt("last", -1), acked);
  });
}

// Batch i buys item i for i coins: the item, its price and the coins left
// change together, with "last" saying which batch the file holds last.
void buyIndex(PrefStore& store, int i) {
  store.batch([&] {
    store.setString("Item" + std::to_string(i), "Purchased");
    store.setInt("Price" + std::to_string(i), i);
    store.setInt("Coins", 1'000'000 - i);
    store.setInt("last", i);
  });
}

TEST(PrefStoreCrash, a_batch_killed_mid_way_leaves_all_of_it_or_none) {
  killWriterAtRandom(2202, buyIndex, [](const PrefStore& store, int acked) {
    const int last = store.getInt("last", -1);
    EXPECT_GE(last, acked);
    EXPECT_LE(last, acked + 1);
    EXPECT_EQ(store.getInt("Coins", -1), 1'000'000 - last);
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(store.getString("Item" + std::to_string(i)), "Purchased") << "lost batch " << i;
      ASSERT_EQ(store.getInt("Price" + std::to_string(i), -1), i) << "half of batch " << i;
    }
    // Four keys a batch and the coins and "last": nothing from a later batch.
    EXPECT_EQ(store.entries().size(), static_cast<std::size_t>(2 * (last + 1) + 2));
  });
}

}  // namespace
}  // namespace eng
