/*
 * Checks the component that holds a tween's settings and plays it on its own object. card() builds
 * an object with a rect and such a component; the tests then start it by shared id, directly or by
 * autoPlay, and follow the rect's x as the harness steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A mode card that slides open: an authored anchored move with an id.
TweenAnimation& card(World& w, const char* name, const char* id, float toX) {
  GameObject& o = w.create(name);
  o.addComponent<RectTransform>();
  // The component wakes when the scope closes at the return, with its settings already filled in.
  World::BuildScope build(w);
  TweenAnimation& a = o.addComponent<TweenAnimation>();
  a.id = id;
  a.kind = TweenAnimation::Kind::AnchorPos;
  a.endValue = {toX, 0, 0, 0};
  a.duration = 0.5f;
  a.ease = Ease::Linear;
  return a;
}

float x(TweenAnimation& a) { return a.gameObject().getComponent<RectTransform>()->anchoredPosition().x; }

TEST(TweenAnimation, plays_forward_and_backward_by_id_again_and_again) {
  test::SimHarness h;
  World& w = h.world();
  TweenAnimation& container = card(w, "mainContainer", "openClose1", -517);
  TweenAnimation& other = card(w, "mode1Contant", "openClose1", 200);
  TweenAnimation& button = card(w, "mode1Button", "button", 50);
  h.frames(1);
  EXPECT_FLOAT_EQ(x(container), 0);  // not played on its own

  // The result counts the animations started: two share this id, and the button has another.
  EXPECT_EQ(tween::playForwardById("openClose1"), 2);
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(x(container), -517);
  EXPECT_FLOAT_EQ(x(other), 200);
  EXPECT_FLOAT_EQ(x(button), 0);

  tween::playBackwardsById("openClose1");
  // Halfway back from -517 is -258.5. The finished animation was kept, which is what allows it to
  // be reversed.
  h.seconds(0.25);
  EXPECT_NEAR(x(container), -258.5f, 3);
  h.seconds(0.25);
  EXPECT_FLOAT_EQ(x(container), 0);

  // Called on the component itself, this moves only the container, although the other card has the
  // same id.
  container.playForward();
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(x(container), -517);
  EXPECT_FLOAT_EQ(x(other), 0);
}

TEST(TweenAnimation, completion_calls_its_bound_method_and_it_goes_with_its_object) {
  test::SimHarness h;
  World& w = h.world();
  struct Mode : Behaviour {
    int opened = 0;
    void awake() override { method("Opened", [this] { ++opened; }); }
  };
  Mode& mode = w.create("ModeSelection").addComponent<Mode>();
  TweenAnimation& a = card(w, "mode2Button", "", 80);
  // Set after card() has closed its build scope, so it takes effect only if it is read later than
  // the awakening.
  a.autoPlay = true;
  a.onComplete.bind(mode, "Opened");
  h.seconds(0.6);
  EXPECT_EQ(mode.opened, 1);
  EXPECT_FLOAT_EQ(x(a), 80);

  // Taken before the object goes, because the component cannot be asked afterwards.
  Tween t = a.tween();
  w.destroy(&a.gameObject());
  h.frames(1);
  EXPECT_FALSE(t.isActive());
}

}  // namespace
}  // namespace eng
