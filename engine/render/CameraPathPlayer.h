#pragma once
// Plays a camera flight along authored points: each point holds a pose and
// the seconds the flight takes from it to the next. The player moves its
// target (its own transform when not set) and reports start, each point
// reached, and the end.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/EffectEvent.h"

namespace eng {

class Transform;

struct CameraPathPoint {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float duration = 1.0f;  ///< seconds from this point to the next
};

class CameraPathPlayer final : public Behaviour {
 public:
  std::vector<CameraPathPoint> points;
  Handle<Transform> target;
  bool curved = true;
  /// After the last point the flight runs on to the first and around again.
  bool loop = false;
  bool playOnStart = false;
  bool useUnscaledTime = false;
  EffectEvent onStarted;
  EffectEvent onEnded;

  /// The events of point `index` (made on first use).
  EffectEvent& pointEvents(int index);
  /// Adds a point at a transform's current pose.
  void addPoint(const Transform& at, float duration);

  /// Starts from the first point, or carries on after a pause.
  void play();
  /// Starts from the first point with the durations scaled so the whole
  /// flight takes `totalSeconds`.
  void play(float totalSeconds);
  void pause();
  /// Ends the flight at once and goes back to the first point; no end event.
  void stop();

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// Share of the flight's time that has passed, 0..1.
  float progress() const;
  /// Seconds the whole flight takes at the current scaling.
  float totalDuration() const;
  /// The last point reached.
  int currentPoint() const { return point_; }

  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  void step(float dt);
  void applyPose();
  int segmentCount() const;
  float segmentTime(int segment) const;
  Transform& moved() const;

  std::vector<EffectEvent> pointEvents_;
  bool playing_ = false;
  bool paused_ = false;
  bool finished_ = false;
  int point_ = 0;        // segment being flown (and last point reached)
  float segElapsed_ = 0; // seconds into the segment
  float elapsed_ = 0;    // seconds into the flight (this lap)
  float scale_ = 1;      // duration multiplier from play(totalSeconds)
};

}  // namespace eng
