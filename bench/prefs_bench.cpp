// Preference store budgets: a durable write at most 50 us, a read from memory
// at most 100 ns. A purchase (a batch of two writes) is one transaction, and
// the run's before/after comparison of a big store is one pass.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefChanges.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// A store file of its own under the temp folder, filled like a played-in
// save (a few hundred keys), removed afterwards.
class BenchStore {
 public:
  BenchStore()
      : dir_(fs::temp_directory_path() / ("quillmarsh-prefs-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    store_ = eng::PrefStore::open(dir_ / "prefs.sqlite");
    for (int i = 0; i < 300; ++i) store_->setInt("Level" + std::to_string(i) + "_Stars", i % 4);
    store_->setInt("PlayerCash", 1200);
    store_->setString("Gun1", "Purchased");
    eng::Trace::clear();
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  eng::PrefStore* operator->() { return store_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<eng::PrefStore> store_;
};

void BM_PrefSetIntDurable(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  for (auto _ : state) {
    // A new value each time, so every call commits to the file.
    store->setInt("PlayerCash", ++value);
    // The trace keeps every line; dropping them now and then keeps memory flat.
    if ((value & 1023) == 0) eng::Trace::clear();
  }
}
BENCHMARK(BM_PrefSetIntDurable);

void BM_PrefGetIntPresent(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("PlayerCash"));
}
BENCHMARK(BM_PrefGetIntPresent);

void BM_PrefGetString(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize(store->getString("Gun1"));
}
BENCHMARK(BM_PrefGetString);

void BM_PrefBatchPurchase(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  for (auto _ : state) {
    ++value;
    store->batch([&] {
      store->setString("Gun1", (value & 1) ? "Purchased" : "Locked");
      store->setInt("PlayerCash", value);
    });
    if ((value & 1023) == 0) eng::Trace::clear();
  }
}
BENCHMARK(BM_PrefBatchPurchase);

// A store of 200,000 entries of which every tenth changed during the run.
void BM_PrefChangesOfABigStore(benchmark::State& state) {
  eng::PrefEntries before, after;
  for (int i = 0; i < 200'000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%07d", i);
    before.emplace_back(key, i);
    after.emplace_back(key, i % 10 == 0 ? i + 1 : i);
  }
  for (auto _ : state) benchmark::DoNotOptimize(eng::changesBetween(before, after));
}
BENCHMARK(BM_PrefChangesOfABigStore)->Unit(benchmark::kMillisecond);

}  // namespace
