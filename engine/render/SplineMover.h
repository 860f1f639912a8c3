#pragma once
// Moves its object along a spline path at a speed, firing the events of each
// waypoint as it reaches it.
//
// Enabling the mover is its on/off switch: with `moveOnEnable` it starts at
// `startPoint` (placed there, that waypoint's events fired) the first time it
// is enabled with a path, and carries on from where it was when enabled
// again. When a waypoint's events run, currentWaypoint() is that waypoint, so
// a handler can tell which one it is; a handler that sets the speed, pauses
// or stops the mover takes effect at once.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/EffectEvent.h"

namespace eng {

class SplinePath;

enum class PathLoop {
  Once,      ///< stops at the end
  Loop,      ///< a closed path runs on around; an open one jumps back to its start
  PingPong,  ///< turns back at either end
};

class SplineMover final : public Behaviour {
 public:
  Handle<SplinePath> path;
  float speed = 5.0f;  ///< metres per second along the path; 0 stands still
  PathLoop loopType = PathLoop::Once;
  bool orientToPath = true;
  bool moveOnEnable = true;
  bool useUnscaledTime = false;
  int startPoint = 0;
  /// Runs when a Once path reaches its end.
  EffectEvent onPathEnd;

  /// The events of waypoint `index` (made on first use).
  EffectEvent& events(int index);
  /// Replaces the path; an enabled mover with moveOnEnable starts on it.
  void setPath(SplinePath* p);
  /// Starts from `startPoint`. A mover without a path logs a warning.
  void startMove();
  /// Ends the run; the next start begins again from `startPoint`.
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }

  bool isMoving() const { return moving_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// The waypoint reached last (the start point before the first is reached).
  int currentWaypoint() const;
  /// Distance travelled along the path from its first waypoint.
  float distance() const { return distance_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  struct Mark {
    float distance;
    int waypoint;
  };
  void step(float dt);
  void arrive(int mark);
  void place();
  /// True while the run may go on after a handler ran.
  bool live() const { return moving_ && !paused_ && isActiveAndEnabled(); }

  std::vector<EffectEvent> events_;
  std::vector<Mark> marks_;
  int mark_ = 0;
  int direction_ = 1;
  float distance_ = 0.0f;
  bool started_ = false;
  bool moving_ = false;
  bool paused_ = false;
};

}  // namespace eng
