#pragma once
// The base of a daily-rewards calendar: the one-per-id rule, the
// calendar's current time (`now`) and where it comes from: the device's
// calendar clock, or the network time (CloudClockBuilder) so that a phone's
// clock set forward earns nothing.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Calendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/CloudClockBuilder.h"

namespace Harrowby {

/// An event that code subscribes to and unsubscribes from by id.
template <class... Args>
class Event {
 public:
  int add(std::function<void(Args...)> fn) {
    listeners_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void invoke(Args... args) {
    const auto listeners = listeners_;  // a listener may unsubscribe
    for (const auto& l : listeners) l.second(args...);
  }
  int count() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int next_ = 1;
};

template <class T>
class DailyRewardsCore : public eng::Behaviour {
 public:
  using Instant = eng::Calendar::Instant;

  /// Tells several calendars apart; part of their stored keys when not 0.
  int instanceId = 0;
  /// Keep the object across scene loads; a second calendar of the id
  /// destroys itself.
  bool isSingleton = true;
  /// Network time services, tried in order.
  std::vector<CloudClock> cloudClockList;
  /// Take `now` from the network instead of the device clock.
  bool useCloudClock = true;
  std::string errorMessage;
  /// The network time failed: nothing can be claimed this run.
  bool isErrorConnect = false;
  /// The calendar's current time.
  Instant now{};
  /// Attempts per time service.
  int maxRetries = 3;
  /// Raised when the calendar is ready (false, "") or failed (true, why).
  Event<bool, const std::string&> onInitialize;
  /// `now` has been set.
  bool isInitialized = false;

  /// The first live calendar of this kind with that id, or null.
  static T* GetInstance(int id) {
    if (!eng::World::exists()) return nullptr;
    for (T* c : eng::World::current().findObjectsOfType<T>(true))
      if (c->instanceId == id && !c->gameObject().isDestroying()) return c;
    return nullptr;
  }

  /// "hh:mm:ss" of the span's hour, minute and second components.
  static std::string GetFormattedTime(eng::Calendar::Duration span) {
    using namespace std::chrono;
    const auto whole = duration_cast<seconds>(span);
    const long long s = std::abs(whole.count());
    const char* sign = whole.count() < 0 ? "-" : "";
    return fmt::format("{}{:02}:{:02}:{:02}", sign, (s / 3600) % 24, (s / 60) % 60, s % 60);
  }

  void awake() override {
    if (!isSingleton) return;
    world().dontDestroyOnLoad(gameObject());
    int same = 0;
    for (T* c : world().findObjectsOfType<T>(true))
      if (c->instanceId == instanceId && !c->gameObject().isDestroying()) ++same;
    if (same >= 2) world().destroy(&gameObject());
  }

  /// One frame of the calendar's clock (the window's tick).
  void TickTime() {
    if (!isInitialized) return;
    now += std::chrono::duration_cast<eng::Calendar::Duration>(
        std::chrono::duration<double>(world().time().unscaledDeltaTime));
    if (useCloudClock) CloudClockBuilder::setDate(now);
  }

  void onApplicationPause(bool paused) override {
    if (paused) return;
    now = useCloudClock ? CloudClockBuilder::now() : eng::Calendar::utcNow();
    resumed();
  }

 protected:
  /// What the calendar recomputes when the application resumes.
  virtual void resumed() {}

  /// Sets `now` from its source, fetching the network time when no
  /// calendar of the run has yet.
  eng::Routine InitializeDate() {
    if (!useCloudClock) {
      now = eng::Calendar::utcNow();
      isInitialized = true;
      co_return;
    }
    if (CloudClockBuilder::currentState == CloudClockBuilder::NotStarted)
      co_await CloudClockBuilder::InitializeCloudClock(cloudClockList, maxRetries);
    while (CloudClockBuilder::currentState == CloudClockBuilder::Loading) co_await eng::nextFrame();
    if (CloudClockBuilder::currentState == CloudClockBuilder::Done) {
      now = CloudClockBuilder::now();
      isInitialized = true;
    } else {
      isErrorConnect = true;
      errorMessage = CloudClockBuilder::errorMessage;
    }
  }
};

}  // namespace Harrowby
