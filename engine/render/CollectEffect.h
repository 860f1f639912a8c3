#pragma once
// Collect effect: items (coins, gems) that fly across the screen to a point,
// such as the coin counter, each reporting its arrival, and the whole burst
// reporting when its last item has arrived. Positions are screen pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/EffectRandom.h"

namespace eng {

class Transform;

enum class CollectStyle {
  Direct,        ///< every item flies straight from the start
  ExplodeFirst,  ///< items scatter around the start, then fly
};

struct CollectItem {
  std::string name;
  int burst = 0;  ///< id of the burst it belongs to
  Vec2 start{0};
  Vec2 scatter{0};  ///< where it scatters to (ExplodeFirst), else the start
  Vec2 target{0};
  Vec2 position{0};
  float delay = 0;  ///< seconds before it leaves
  float age = 0;    ///< seconds since the burst began
  bool arrived = false;
};

class CollectEffect final : public Behaviour {
 public:
  /// Where items fly when a burst names no target: the target object's
  /// position (an object of a screen-space canvas) when set, else this point.
  Handle<Transform> defaultTarget;
  Vec2 defaultTargetPoint{0};
  float flightTime = 0.8f;      ///< seconds from start (or scatter point) to target
  float scatterTime = 0.3f;     ///< seconds of the scatter (ExplodeFirst)
  float scatterRadius = 120.0f; ///< pixels
  float interval = 0.05f;       ///< seconds between the departures of two items
  bool useUnscaledTime = false;
  /// 0: a seed drawn from the world's effect counter when it wakes.
  uint32_t randomSeed = 0;

  using ArriveFn = std::function<void(const CollectItem&)>;
  using DoneFn = std::function<void()>;

  /// Sends `count` items named `name` from `from` to the default target.
  /// Returns the burst id.
  int burst(int count, std::string name, Vec2 from, CollectStyle style = CollectStyle::ExplodeFirst,
            ArriveFn onArrive = {}, DoneFn onDone = {});
  /// The same, to a given point.
  int burstTo(int count, std::string name, Vec2 from, Vec2 to, CollectStyle style = CollectStyle::ExplodeFirst,
              ArriveFn onArrive = {}, DoneFn onDone = {});
  /// Drops every item in flight without calling back.
  void cancel();

  const std::vector<CollectItem>& items() const { return items_; }
  int itemsInFlight() const { return static_cast<int>(items_.size()); }
  Vec2 targetPoint() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  struct Burst {
    int id;
    int left;
    ArriveFn onArrive;
    DoneFn onDone;
  };
  void step(float dt);

  std::vector<CollectItem> items_;
  std::vector<Burst> bursts_;
  int nextBurst_ = 1;
  EffectRandom random_;
};

}  // namespace eng
