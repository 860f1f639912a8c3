/*
 * Turns a component's authored fields into one tween and passes play commands on to it. The tween
 * is built on the first request, paused and exempt from auto-kill, and the same one then serves
 * later plays in both directions. Registration in awake comes before that, so a play by id can
 * reach a component whose start has not run yet. Destroying the component kills the tween.
 */
#include "engine/tween/TweenAnimation.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void TweenAnimation::awake() { world().system<TweenSystem>().addAnimation(*this); }

void TweenAnimation::start() {
  // Asked for even without autoPlay, so the tween is already in the system and a missing component
  // is logged early.
  Tween& t = tween();
  if (autoPlay) t.playForward();
}

void TweenAnimation::onDestroy() { tween_.kill(); }

Tween TweenAnimation::make() {
  GameObject& on = target ? *target.get() : gameObject();
  const Vec3 v3(endValue.x, endValue.y, endValue.z);
  const Vec2 v2(endValue.x, endValue.y);
  Tween t;
  switch (kind) {
    case Kind::Move: t = tween::move(on.transform(), v3, duration); break;
    case Kind::LocalMove: t = tween::localMove(on.transform(), v3, duration); break;
    case Kind::Scale: t = tween::scale(on.transform(), v3, duration); break;
    case Kind::Rotate: t = tween::localRotate(on.transform(), v3, duration); break;
    case Kind::AnchorPos:
    case Kind::SizeDelta:
      if (RectTransform* r = on.getComponent<RectTransform>())
        t = kind == Kind::AnchorPos ? tween::anchorPos(*r, v2, duration) : tween::sizeDelta(*r, v2, duration);
      break;
    case Kind::Fade:
      // A graphic wins over a canvas group when the object has both.
      if (Graphic* g = on.getComponent<Graphic>()) t = tween::fade(*g, endValue.x, duration);
      else if (CanvasGroup* c = on.getComponent<CanvasGroup>()) t = tween::fade(*c, endValue.x, duration);
      break;
    case Kind::Color:
      if (Graphic* g = on.getComponent<Graphic>()) t = tween::color(*g, endValue, duration);
      break;
  }
  // tween_ stays invalid after this, so the next request tries again and succeeds once the
  // component exists.
  if (!t.valid()) {
    Log::warning(fmt::format("TweenAnimation '{}' on '{}': nothing of its kind to animate", id, name()));
    return t;
  }
  Handle<TweenAnimation> self(this);
  t.setId(id)
      .setDelay(delay)
      .setEase(ease)
      .setLoops(loops, loopType)
      .setRelative(relative)
      .setUnscaled(unscaled)
      .setAutoKill(false)
      .setLink(*this)
      .onComplete([self] {
        if (TweenAnimation* a = self.get()) a->onComplete.invoke();
      });
  t.pause();  // waits for a play
  return t;
}

Tween& TweenAnimation::tween() {
  // A killed tween still counts as valid, so it is not rebuilt.
  if (!tween_.valid()) tween_ = make();
  return tween_;
}

void TweenAnimation::playForward() { tween().playForward(); }
void TweenAnimation::playBackwards() { tween().playBackwards(); }
void TweenAnimation::restart() { tween().restart(); }
void TweenAnimation::complete() { tween().complete(); }

}  // namespace eng
