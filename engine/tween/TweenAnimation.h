#pragma once
// An authored tween: a tween defined on a panel in the scene, with an id,
// made when the component starts (or first asked for) and played forward and
// backward by the game, by the component or by id (all tweens with that id
// at once). It does not auto-kill, so it can be played both ways again and
// again, and it goes with its object.
//
// The target is the component of its kind on the same object (its rectangle
// for AnchorPos and SizeDelta, its transform for Move, LocalMove, Scale and
// Rotate, its graphic or canvas group for Fade, its graphic for Color) unless
// `target` names another object.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class GameObject;

class TweenAnimation final : public Behaviour {
 public:
  enum class Kind { Move, LocalMove, AnchorPos, SizeDelta, Scale, Rotate, Fade, Color };

  std::string id;
  Kind kind = Kind::AnchorPos;
  /// By kind: x, y (and z) of the position, size, scale or angles; x for a
  /// fade's alpha; all four for a colour.
  Vec4 endValue{0};
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  /// Plays forward as soon as it starts.
  bool autoPlay = false;
  Handle<GameObject> target;
  /// Scene bindings called when a forward play completes.
  UiEvent<> onComplete;

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// The tween, made on first use; invalid when there is nothing to animate.
  Tween& tween();
  void playForward();
  void playBackwards();
  void restart();
  void complete();

 private:
  Tween make();
  Tween tween_;
};

}  // namespace eng
