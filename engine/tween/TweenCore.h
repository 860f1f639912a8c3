#pragma once
// The state of one tween or sequence and the playhead that drives it. Game
// code holds it through eng::Tween; the tween system advances the ones that
// play on their own, and a sequence advances the tweens it holds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType {
  Restart,  ///< every loop runs from the start again
  Yoyo,     ///< every second loop runs back
};

namespace detail {

struct TweenCore {
  // --- settings --------------------------------------------------------------
  float duration = 0;  ///< seconds of one loop; a sequence's grows as items are added
  float delay = 0;     ///< seconds before the first loop, once
  int loops = 1;       ///< -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;  ///< the end value is an offset from the start value
  std::string id;
  Handle<Object> target;  ///< what it animates; it dies with it
  bool hasTarget = false;
  Handle<Object> link;  ///< another object it dies with
  bool hasLink = false;

  // --- what it animates (tweens) ---------------------------------------------
  /// Reads the start value when it first starts (after its delay).
  std::function<void(bool relative)> capture;
  /// Sets the animated value for an eased progress.
  std::function<void(float eased)> apply;

  // --- what it holds (sequences) -----------------------------------------------
  struct Item {
    double at;
    std::shared_ptr<TweenCore> tween;  ///< or else a callback
    std::function<void()> callback;
  };
  bool isSequence = false;
  std::vector<Item> items;  ///< by start time, then by the order added
  double lastAt = 0;        ///< start of the last item added (where join puts the next)

  // --- callbacks ---------------------------------------------------------------
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;

  // --- state -------------------------------------------------------------------
  bool killed = false;
  bool playing = true;
  bool backwards = false;
  bool started = false;
  bool completed = false;
  bool inSequence = false;
  double raw = 0;  ///< playhead in seconds, delay included, in [0, total()]
  int64_t createdFrame = 0;
  double passAt = -1;  ///< sequences: where the current pass stands (-1 before its start)

  double loopsLength() const;
  double total() const { return delay + loopsLength(); }
  bool targetsAlive() const { return (!hasTarget || target) && (!hasLink || link); }
  int completedLoops() const;

  /// Moves the playhead by dt in its play direction (the system's step).
  void advance(double dt);
  /// Moves the playhead to `time`, renders and fires what it crosses.
  void goTo(double time);
  void complete();
  void restart();
  /// Ends it; with `complete` it first jumps to its end.
  void kill(bool complete);

  /// Adds an item; false (and a logged warning) when it cannot be added.
  bool add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);

 private:
  void locate(double play, int& loop, double& local) const;
  void render(int prevLoop, int loop, double local);
  double passTime(int loop, double local) const;
  void playItems(double from, double to);
  void rewindItems();
};

}  // namespace detail
}  // namespace eng
