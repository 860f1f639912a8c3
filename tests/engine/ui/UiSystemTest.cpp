// Pointer routing: presses, drags and releases reach the topmost graphic
// that takes taps, in canvas units, and a pointer on something destroyed is
// a status, not a crash.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A control that follows the finger, as the touch-layout editor's are, and
// writes down every hook it receives.
struct Draggable : Behaviour, PointerPressHandler, PointerReleaseHandler, DragHandler {
  std::vector<std::string> calls;
  std::vector<Vec2> canvasDeltas;
  void onPointerPress(const PointerEvent&) override { calls.push_back("press"); }
  void onPointerRelease(const PointerEvent&) override { calls.push_back("release"); }
  void onBeginDrag(const PointerEvent&) override { calls.push_back("begin"); }
  void onDrag(const PointerEvent& e) override {
    calls.push_back("drag");
    canvasDeltas.push_back(e.canvasDelta);
    const Vec3 p = transform().position();
    transform().setPosition({p.x + e.canvasDelta.x, p.y + e.canvasDelta.y, p.z});
  }
  void onEndDrag(const PointerEvent&) override { calls.push_back("end"); }
};

// A 960 x 540 screen showing a 1920 x 1080 canvas: a canvas unit is half a
// pixel, and the screen's centre (480, 270) is the canvas origin.
struct Pointers : ::testing::Test {
  test::SimHarness h;
  World& w = h.world();
  UiSystem& ui = w.system<UiSystem>();
  GameObject& canvasObj = w.create("HUD");

  void SetUp() override {
    Screen::setResolution(960, 540);
    canvasObj.addComponent<Canvas>();
    canvasObj.addComponent<RectTransform>().setSizeDelta({1920, 1080});
    CanvasScaler& scaler = canvasObj.addComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
  }

  /// A graphic `size` canvas units wide at `at` (canvas units from the centre).
  GameObject& control(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = w.create(name, &(parent ? *parent : canvasObj).transform());
    RectTransform& r = o.addComponent<RectTransform>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    o.addComponent<Image>();
    return o;
  }
};

TEST_F(Pointers, a_drag_moves_a_control_by_the_pointers_delta_in_canvas_units) {
  GameObject& stick = control("FireButton", {200, -100}, {160, 160});
  Draggable& d = stick.addComponent<Draggable>();
  // The control's centre on screen: (480 + 200/2, 270 - 100/2).
  const Vec2 at{580, 220};

  EXPECT_EQ(ui.pointerDown(3, at), PointerStatus::Delivered);
  EXPECT_EQ(ui.pointerMove(3, at + Vec2(4, 0)), PointerStatus::Held);  // under the threshold: no drag yet
  EXPECT_EQ(ui.pointerMove(3, at + Vec2(30, 10)), PointerStatus::Delivered);
  EXPECT_EQ(ui.pointerMove(3, at + Vec2(50, 20)), PointerStatus::Delivered);
  EXPECT_EQ(ui.pointerUp(3, at + Vec2(50, 20)), PointerStatus::Delivered);

  // 50 x 20 pixels are 100 x 40 canvas units; the first step carries the
  // movement held back under the threshold.
  const Vec2 moved = stick.getComponent<RectTransform>()->anchoredPosition();
  EXPECT_FLOAT_EQ(moved.x, 300);
  EXPECT_FLOAT_EQ(moved.y, -60);
  ASSERT_EQ(d.canvasDeltas.size(), 2u);
  EXPECT_FLOAT_EQ(d.canvasDeltas[0].x, 60);
  EXPECT_FLOAT_EQ(d.canvasDeltas[1].x, 40);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"press", "begin", "drag", "drag", "release", "end"}));
  EXPECT_FALSE(ui.isPointerDown(3));

  // The convenience does the same by name, and a tiny drag is still a drag.
  EXPECT_EQ(ui::dragByName(w, "FireButton", {2, -1}), PointerStatus::Delivered);
  const Vec2 again = stick.getComponent<RectTransform>()->anchoredPosition();
  EXPECT_FLOAT_EQ(again.x, 304);
  EXPECT_FLOAT_EQ(again.y, -62);
  EXPECT_EQ(ui::dragByName(w, "NoSuchControl", {2, 2}), PointerStatus::NotFound);
}

TEST(PointerTaps, go_to_the_topmost_graphic_that_takes_taps) {
  struct Case {
    const char* what;
    std::function<void(GameObject& back, GameObject& front, GameObject& overlay)> setup;
    const char* taker;  // the object whose button clicks; "" for none
  };
  const std::vector<Case> cases = {
      {"the later sibling draws over the earlier", [](GameObject&, GameObject&, GameObject&) {}, "Front"},
      {"raycast target off passes the tap beneath",
       [](GameObject&, GameObject& front, GameObject&) { front.getComponent<Image>()->raycastTarget = false; },
       "Back"},
      {"a group that lets taps through passes it beneath",
       [](GameObject&, GameObject& front, GameObject&) { front.addComponent<CanvasGroup>().blocksRaycasts = false; },
       "Back"},
      {"a hidden graphic takes nothing",
       [](GameObject&, GameObject& front, GameObject&) { front.getComponent<Image>()->setEnabled(false); }, "Back"},
      {"a higher sorting order is on top",
       [](GameObject&, GameObject&, GameObject& overlay) { overlay.setActive(true); }, "Overlay"},
      {"under an overlay, nothing lower gets the tap",
       [](GameObject&, GameObject&, GameObject& overlay) {
         overlay.setActive(true);
         overlay.getComponent<Button>()->setEnabled(false);  // its image still covers them
       },
       ""},
      {"sorting order beats hierarchy order",
       [](GameObject&, GameObject&, GameObject& overlay) {
         overlay.setActive(true);
         overlay.transform().parent()->gameObject().getComponent<Canvas>()->sortingOrder = -1;
       },
       "Front"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SimHarness fresh;
    World& world = fresh.world();
    Screen::setResolution(960, 540);
    UiSystem& sys = world.system<UiSystem>();
    const auto make = [&](const char* name, GameObject& parent) -> GameObject& {
      GameObject& o = world.create(name, &parent.transform());
      o.addComponent<RectTransform>().setSizeDelta({300, 300});
      o.addComponent<Image>();
      return o;
    };
    GameObject& hud = world.create("HUD");
    hud.addComponent<Canvas>();
    hud.addComponent<RectTransform>().setSizeDelta({960, 540});
    GameObject& back = make("Back", hud);
    GameObject& front = make("Front", hud);
    // A canvas made after the HUD, drawn over it by its sorting order.
    GameObject& popup = world.create("Popup");
    popup.addComponent<Canvas>().sortingOrder = 1;
    popup.addComponent<RectTransform>().setSizeDelta({960, 540});
    GameObject& overlay = make("Overlay", popup);
    overlay.setActive(false);
    std::vector<std::string> clicked;
    for (GameObject* o : {&back, &front, &overlay})
      o->addComponent<Button>().onClick.addListener([&clicked, o] { clicked.push_back(o->name); });

    c.setup(back, front, overlay);
    const Vec2 centre{480, 270};
    sys.pointerDown(0, centre);
    sys.pointerUp(0, centre);
    const std::vector<std::string> expected =
        std::string(c.taker).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.taker};
    EXPECT_EQ(clicked, expected);
  }
}

TEST_F(Pointers, a_button_clicks_when_released_over_it_and_not_after_a_drag_or_elsewhere) {
  GameObject& b = control("PauseButton", {0, 0}, {200, 100});
  int clicks = 0;
  b.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  const Vec2 centre{480, 270};

  EXPECT_EQ(ui.pointerDown(0, centre), PointerStatus::Delivered);
  EXPECT_EQ(ui.pointerUp(0, centre + Vec2(3, 2)), PointerStatus::Delivered);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui.selected(), &b);

  ui.pointerDown(0, centre);
  ui.pointerUp(0, {10, 10});  // slid off the button
  EXPECT_EQ(clicks, 1);

  // The scenario's click path is the same button.
  EXPECT_EQ(ui::clickByName(w, "PauseButton"), ClickStatus::Clicked);
  EXPECT_EQ(clicks, 2);

  // A slider hears the finger come up.
  GameObject& s = control("Sensitivity", {0, 300}, {400, 40});
  int releases = 0;
  s.addComponent<Slider>().onPointerUp.addListener([&] { ++releases; });
  ui.pointerDown(1, {480, 420});
  ui.pointerUp(1, {700, 420});
  EXPECT_EQ(releases, 1);
}

TEST_F(Pointers, pointer_events_on_destroyed_or_missing_objects_are_statuses) {
  GameObject& target = control("Knob", {0, 0}, {100, 100});
  Draggable& d = target.addComponent<Draggable>();
  const Vec2 centre{480, 270};

  EXPECT_EQ(ui.pointerMove(7, centre), PointerStatus::NotDown);
  EXPECT_EQ(ui.pointerUp(7, centre), PointerStatus::NotDown);
  EXPECT_EQ(ui.pointerDown(7, {5, 5}), PointerStatus::Missed);
  EXPECT_EQ(ui.pointerDown(7, centre), PointerStatus::AlreadyDown);
  EXPECT_EQ(ui.pointerUp(7, {5, 5}), PointerStatus::Missed);

  // Held while its object is destroyed: every later event says so.
  ASSERT_EQ(ui.pointerDown(7, centre), PointerStatus::Delivered);
  w.destroy(&target);
  EXPECT_EQ(ui.pointerMove(7, centre + Vec2(40, 0)), PointerStatus::Destroyed);
  h.frames(1);
  EXPECT_EQ(ui.pointerMove(7, centre + Vec2(60, 0)), PointerStatus::Destroyed);
  EXPECT_EQ(ui.pointerUp(7, centre), PointerStatus::Destroyed);
  EXPECT_FALSE(ui.isPointerDown(7));
  (void)d;

  // A drag of an object that is gone, hidden or covered presses nothing.
  Handle<GameObject> gone = &control("Gone", {0, 0}, {50, 50});
  w.destroy(gone.get());
  EXPECT_EQ(ui.drag(gone, {10, 0}), PointerStatus::Destroyed);
  h.frames(1);
  EXPECT_EQ(ui.drag(gone, {10, 0}), PointerStatus::Destroyed);

  GameObject& hidden = control("Hidden", {300, 0}, {50, 50});
  hidden.setActive(false);
  EXPECT_EQ(ui.drag(&hidden, {10, 0}), PointerStatus::Hidden);

  GameObject& under = control("Under", {-300, 0}, {50, 50});
  Draggable& underDrag = under.addComponent<Draggable>();
  control("Cover", {-300, 0}, {80, 80});
  EXPECT_EQ(ui.drag(&under, {10, 0}), PointerStatus::Covered);
  EXPECT_TRUE(underDrag.calls.empty());
}

// A control that lets go of its finger while it is dragged (a layout editor
// that drops a control onto the banner, say) and then goes away.
struct LetGo : Behaviour, DragHandler {
  int drags = 0;
  void onBeginDrag(const PointerEvent& e) override { world().system<UiSystem>().pointerUp(e.pointerId, e.position); }
  void onDrag(const PointerEvent&) override {
    ++drags;
    world().destroy(&gameObject());
  }
};

TEST_F(Pointers, a_handler_that_releases_its_own_pointer_or_destroys_itself_mid_drag_is_safe) {
  GameObject& o = control("Loose", {0, 0}, {100, 100});
  LetGo& letGo = o.addComponent<LetGo>();
  EXPECT_EQ(ui.pointerDown(2, {480, 270}), PointerStatus::NoHandler);
  EXPECT_EQ(ui.pointerMove(2, {520, 270}), PointerStatus::Delivered);
  EXPECT_EQ(letGo.drags, 1);
  EXPECT_FALSE(ui.isPointerDown(2));
  EXPECT_EQ(ui.pointerMove(2, {540, 270}), PointerStatus::NotDown);
  h.frames(1);
  EXPECT_EQ(w.find("Loose"), nullptr);
}

TEST_F(Pointers, drag_hooks_go_to_the_nearest_handler_above_the_graphic) {
  // The handle of a joystick is a plain image; the stick above it drags.
  GameObject& stick = control("Joystick", {0, 0}, {300, 300});
  stick.getComponent<Image>()->raycastTarget = false;
  Draggable& d = stick.addComponent<Draggable>();
  control("Handle", {0, 0}, {80, 80}, &stick);
  EXPECT_EQ(ui.objectAt({480, 270}), w.find("Handle"));
  EXPECT_EQ(ui::dragByName(w, "Handle", {20, 0}), PointerStatus::Delivered);
  EXPECT_FLOAT_EQ(stick.getComponent<RectTransform>()->anchoredPosition().x, 40);
  EXPECT_EQ(d.calls.front(), "press");

  // A disabled handler is passed over.
  d.setEnabled(false);
  EXPECT_EQ(ui::dragByName(w, "Handle", {20, 0}), PointerStatus::NoHandler);
}

}  // namespace
}  // namespace eng
