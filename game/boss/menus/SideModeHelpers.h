#pragma once
// Small helpers of the stand-alone side mode: a speed-up key, a percentage
// label, a test gun that fires on a fixed schedule, and plain holders.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

/// The space key toggles the time scale between 1 and 3 (from any other
/// scale, 0 while paused among them, it sets 1).
class timeManager : public eng::Behaviour {
 public:
  void update() override;
};

/// Its label shows a slider's value as a whole percentage.
class slidermove : public eng::Behaviour {
 public:
  eng::Handle<eng::Text> percentageText;
  slidermove();
  void start() override;
  /// value x 100, halves to the even neighbour, then "%".
  void textUpdate(float value);
};

/// Fires a copy of bulletPrefeb every coolDownTime seconds, at most one a
/// frame: slow frames let its schedule fall behind.
class BulletFireTest : public eng::Behaviour {
 public:
  std::string bulletPrefeb;
  float coolDownTime = 0.2f;
  float lastFireTime = 0.0f;
  void start() override;
  void update() override;
};

/// One static slot and no behaviour.
class PlayerController {
 public:
  static inline eng::Handle<eng::GameObject> instance;
};

/// A data asset with no behaviour.
struct RunTimeObject {
  std::string name;
  std::string description;
  eng::Handle<eng::GameObject> Vehicles;
  eng::Handle<eng::GameObject> Enemies;
};

/// An animation event at the end of a clip hides its object.
class UiStreakEventHandler : public eng::Behaviour {
 public:
  UiStreakEventHandler();
  void disableThis();
};
