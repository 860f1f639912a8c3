#pragma once
// A running tween or sequence, as game code holds it. Settings chain:
//
//   tween::anchorPosX(panel, 0, 0.3f).setUnscaled().onComplete([this] { ... });
//
// A tween starts on the frame after it is made (its start value is read
// then, after its delay) and is advanced by the tween system after the
// behaviours' update. It ends when it completes (unless auto-kill is off),
// when it is killed, or quietly when its target or linked object is
// destroyed. The handle stays safe to use after that; it then does nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace eng {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // --- settings (before it starts) --------------------------------------------
  Tween& setDelay(float seconds);
  Tween& setEase(Ease ease);
  /// Number of loops; -1 loops forever.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on real time, so it moves while the game is paused.
  Tween& setUnscaled(bool unscaled = true);
  Tween& setId(std::string id);
  /// Whether it is killed when it completes (otherwise it can be replayed).
  Tween& setAutoKill(bool autoKill);
  /// The end value is an offset from the start value.
  Tween& setRelative(bool relative = true);
  /// What kill-by-target finds it by; it also dies with it.
  Tween& setTarget(Object* target);
  /// Dies with `object` (for tweens whose callbacks refer to it).
  Tween& setLink(Object& object);

  // --- callbacks ----------------------------------------------------------------
  Tween& onStart(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  /// At the end of every loop.
  Tween& onStepComplete(std::function<void()> fn);
  /// Once, when the last loop ends.
  Tween& onComplete(std::function<void()> fn);
  Tween& onKill(std::function<void()> fn);
  /// When it has run back to its start.
  Tween& onRewind(std::function<void()> fn);

  // --- control ------------------------------------------------------------------
  void play();
  void pause();
  void playForward();
  void playBackwards();
  void restart();
  /// Back to the start and paused.
  void rewind();
  /// Jumps to the end (firing onComplete).
  void complete();
  void kill(bool complete = false);
  /// Moves to `seconds` (delay included) and pauses unless `andPlay`.
  void gotoTime(float seconds, bool andPlay = false);

  // --- queries ------------------------------------------------------------------
  bool valid() const { return core_ != nullptr; }
  /// Not yet killed (a completed tween without auto-kill stays active).
  bool isActive() const { return core_ && !core_->killed; }
  bool isPlaying() const;
  bool isComplete() const { return core_ && core_->completed; }
  bool isBackwards() const { return core_ && core_->backwards; }
  /// Seconds of one loop.
  float duration() const { return core_ ? core_->duration : 0.0f; }
  /// Seconds played, delay included.
  float elapsed() const { return core_ ? static_cast<float>(core_->raw) : 0.0f; }
  int completedLoops() const { return core_ ? core_->completedLoops() : 0; }
  const std::string& id() const;

  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

/// A timeline of tweens and callbacks that plays as one tween.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  /// At the current end of the timeline.
  Sequence& append(const Tween& tween);
  /// At the start of the item added last.
  Sequence& join(const Tween& tween);
  Sequence& insert(float at, const Tween& tween);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float at, std::function<void()> fn);
  /// Extends the timeline by an empty stretch.
  Sequence& appendInterval(float seconds);
};

}  // namespace eng
