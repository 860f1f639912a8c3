#pragma once
// The remote configuration: at start-up, on a device with more than 1200 MB
// of memory, it sets the defaults, fetches fresh values (cache age 0) and
// activates them when the fetch succeeded. Readers (the mode screen) see the
// fetched values only after activation.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/kits/Analytics.h"

class FireBaseInitialization : public eng::Behaviour {
 public:
  FireBaseInitialization();

  /// The live component (first one wins).
  static inline eng::Handle<FireBaseInitialization> Instance;
  /// The device has more than 1200 MB of system memory.
  static inline bool CanFireBase = true;
  static constexpr int kMinimumMemoryMb = 1200;

  eng::kits::DependencyStatus dependencyStatus = eng::kits::DependencyStatus::UnavailableOther;
  std::shared_ptr<const eng::kits::AnalyticsApp> app;
  bool ShowDebugLogs = false;

  void start() override;

  /// Sends an event without parameters while the remote configuration runs;
  /// nothing in the game calls it.
  void LogEvent(const std::string& name);

 private:
  void onDefaultsSet();
  eng::Routine gameStartFireBaseEventCoroutine();
};
