#pragma once
// The world's tweens: it advances every tween that plays on its own, in the
// order they were made, after the behaviours' update, on game or real time.
// Two tweens of one target therefore apply in start order, the later one
// setting the value last.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {

class TweenAnimation;

class TweenSystem final : public System {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  /// Settings for tweens made from now on.
  Ease defaultEase = Ease::OutQuad;
  bool defaultAutoKill = true;

  /// A new tween or sequence with the defaults applied, playing from the next frame.
  std::shared_ptr<detail::TweenCore> make();
  Tween start(std::shared_ptr<detail::TweenCore> core);

  /// Kills the tweens of `target` (those it was made on or set to); with
  /// `complete` each first jumps to its end. Returns how many.
  int kill(const Object* target, bool complete = false);
  int killById(std::string_view id, bool complete = false);
  int killAll(bool complete = false);
  /// A live tween of `target` is running (not paused, not complete).
  bool isTweening(const Object* target) const;
  /// Tweens alive and on their own (sequences count once).
  int activeCount() const;

  /// Plays every tween with that id (authored ones included) forward or
  /// backward; returns how many.
  int playForwardById(std::string_view id);
  int playBackwardsById(std::string_view id);
  int restartById(std::string_view id);

  /// Authored tweens register so that play-by-id finds them before they
  /// have made their tween.
  void addAnimation(TweenAnimation& animation);

  void update() override;

 private:
  template <class Fn>
  int forEachWithId(std::string_view id, Fn fn);

  World& world_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<Handle<TweenAnimation>> animations_;
};

}  // namespace eng
