#pragma once
// Runs the program in-process against a small test build list, in a data
// folder of its own, and keeps what it printed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Runner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"

namespace app::test {

// Logs what the preference store held when the scene started.
class Greeter : public eng::Behaviour {
 public:
  void start() override { eng::Log::info("greeting " + eng::Prefs::getString("Greeting", "none")); }
};

// Remembers the clocks of the last frame it saw.
class Clock : public eng::Behaviour {
 public:
  static inline double gameTime = -1;
  static inline int64_t frames = 0;
  void update() override {
    gameTime = eng::Time::timeAsDouble();
    frames = eng::Time::frameCount();
  }
};

// Warns on start, and rolls the seeded dice.
class Warner : public eng::Behaviour {
 public:
  void start() override {
    eng::Log::warning("second room is cold");
    eng::Log::info("roll " + std::to_string(eng::Random::range(0, 1000000)));
  }
};

inline void testContent(eng::World& world) {
  world.buildList().add("Test Room", [](eng::World& w) {
    w.create("Greeter").addComponent<Greeter>();
    w.create("Clock").addComponent<Clock>();
  });
  world.buildList().add("Second Room", [](eng::World& w) { w.create("Warner").addComponent<Warner>(); });
}

struct RunResult {
  int exitCode = -1;
  std::string output;
  double seconds = 0;
};

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() {
    // A run starts its menus where a fresh program does: an earlier run in
    // this process left their hand-over statics at its level.
    UIHandlerV2::_currentScreen = "MAIN_MENU";
    LevelSelectionHandlerV2::modeSelected = 1;
    LevelSelectionHandlerV2::levelSelected = 0;
    GunSelectionManager::weaponSelected = 1;
    GunSelectionManager::rewardedVideoLoadAttemptDone = false;
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("quillmarsh-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~RunFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path dataDir() const { return dir_ / "data"; }

  std::filesystem::path writeScript(std::string_view text, std::string_view name = "test.scn") const {
    const std::filesystem::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  /// Options for a run in this fixture's data folder.
  Options options() const {
    Options o;
    o.dataDir = dataDir();
    return o;
  }

  RunResult run(Options o) const {
    std::ostringstream out;
    Runner runner(std::move(o), out, testContent);
    RunResult r;
    r.exitCode = runner.run();
    r.output = out.str();
    r.seconds = runner.simulatedSeconds();
    return r;
  }

  RunResult runScript(std::string_view text, Options o) const {
    o.script = writeScript(text);
    return run(std::move(o));
  }
  RunResult runScript(std::string_view text) const { return runScript(text, options()); }

  /// The store as the run left it on disk.
  std::unique_ptr<eng::PrefStore> reopenStore() const { return eng::PrefStore::open(dataDir() / "prefs.sqlite"); }

 private:
  std::filesystem::path dir_;
};

}  // namespace app::test
