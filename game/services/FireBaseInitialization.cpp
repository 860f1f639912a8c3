/*
 * Brings up remote configuration as a chain of callbacks: dependency check, defaults, fetch,
 * activation. Each step starts from the completion of the one before, so a failed check or fetch
 * ends the chain there. The first component to start becomes the shared Instance and stays across
 * scene loads, and LogEvent depends on both that Instance and the memory test made at start.
 */
#include "game/services/FireBaseInitialization.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/core/MainThread.h"
#include "engine/kits/Kits.h"

using eng::Log;
using eng::kits::DependencyStatus;

FireBaseInitialization::FireBaseInitialization() {
  routine("gameStartFireBaseEventCoroutine", [this] { return gameStartFireBaseEventCoroutine(); });
}

void FireBaseInitialization::start() {
  // A later copy destroys its object and leaves before it touches the shared state or starts a
  // second chain.
  if (FireBaseInitialization* live = Instance.get(); live && live != this) {
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(gameObject());
  // The comparison is strict: a device reporting exactly 1200 MB is left out.
  CanFireBase = eng::Platform::systemMemoryMb() > kMinimumMemoryMb;
  if (!CanFireBase) return;
  try {
    // The callbacks can run after this component is gone, so they hold a handle and test it before
    // use instead of keeping a raw pointer.
    eng::Handle<FireBaseInitialization> self(this);
    eng::kits::analytics().checkDependencies([self](DependencyStatus status) {
      if (status != DependencyStatus::Available) {
        Log::error("Could not resolve all Firebase dependencies: " + std::string(eng::kits::toString(status)));
        return;
      }
      if (FireBaseInitialization* f = self.get()) f->app = eng::kits::analytics().defaultApp();
      eng::kits::remoteConfig().setDefaults({{"enable_app_open_ad", false}}, [self] {
        // The fetch starts from the main thread.
        eng::MainThread::post([self] {
          if (FireBaseInitialization* f = self.get()) f->onDefaultsSet();
        });
      });
    });
  } catch (const std::exception& e) {
    if (ShowDebugLogs) Log::info(std::string("Exception Generated") + e.what());
  }
}

void FireBaseInitialization::onDefaultsSet() {
  Log::info("RemoteConfig configured and ready!");
  // Cache age 0: every start of the game fetches fresh values.
  eng::kits::remoteConfig().fetch(0.0, [](eng::kits::FetchStatus) {
    // Without a successful fetch nothing is activated, so readers keep the values they had.
    if (eng::kits::remoteConfig().lastFetchStatus() != eng::kits::FetchStatus::Success) return;
    eng::kits::remoteConfig().activate([](bool) {});
  });
}

void FireBaseInitialization::LogEvent(const std::string& name) {
  // Events sent before start has set Instance, or on a device below the memory limit, are dropped
  // silently.
  if (!CanFireBase || !Instance) return;
  try {
    eng::kits::analytics().logEvent(name);
  } catch (...) {
  }
}

eng::Routine FireBaseInitialization::gameStartFireBaseEventCoroutine() {
  co_await eng::waitRealSeconds(5.0f);
  LogEvent("gamestarted");
}
