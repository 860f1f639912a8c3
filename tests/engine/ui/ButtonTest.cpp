/*
 * Checks what a tap on a button does: which status comes back, whether bound methods and code
 * listeners run, and which object ends up selected. The fixture builds a canvas with two nested
 * groups and a button whose click is bound by name to a counter on a Hub. The tests then change a
 * condition, click the button directly or by object name, and read the status beside the counter,
 * since a refused click must leave the counter alone. The last test puts a toggle through the same
 * click path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A stand-in for a scene controller with methods the buttons name.
struct Hub : Behaviour {
  int paused = 0;
  std::vector<int> qualities;
  void awake() override {
    method("Paused", [this] { ++paused; });
    // The fallback of -1 differs from the 2 that the test binds, so a recorded 2 must have come
    // from the argument.
    method("QualitySettingsHandler", [this](const Arg& a) { qualities.push_back(argInt(a, -1)); });
  }
};

// A button that clicks whatever its flag says and never takes the selection.
struct PassThrough : Button {
  bool isInteractable() const override { return true; }
  void onPointerDown() override {}
};

// Canvas > Panel (group) > Inner (group) > PauseButton, bound to Hub.Paused.
struct ButtonClick : ::testing::Test {
  test::SimHarness h;
  // Members are initialised in declaration order, so the harness must stay above the world
  // reference, and a parent object above the child that takes its transform.
  World& w = h.world();
  GameObject& canvasObj = w.create("HUD");
  Canvas& canvas = canvasObj.addComponent<Canvas>();
  GameObject& panel = w.create("Panel", &canvasObj.transform());
  CanvasGroup& outer = panel.addComponent<CanvasGroup>();
  GameObject& inner = w.create("Inner", &panel.transform());
  CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>();
  GameObject& buttonObj = w.create("PauseButton", &inner.transform());
  Button& button = buttonObj.addComponent<Button>();
  Hub& hub = w.create("Hub").addComponent<Hub>();

  void SetUp() override { button.onClick.bind(hub, "Paused"); }
};

TEST_F(ButtonClick, bound_named_method_runs_on_click_only_when_the_tap_can_act) {
  // The setup function takes the fixture as a parameter, so the table's lambdas need no captures;
  // the text names the case when a check fails.
  struct Case {
    const char* what;
    std::function<void(ButtonClick&)> setup;
    ClickStatus status;
  };
  const std::vector<Case> cases = {
      {"plain", [](ButtonClick&) {}, ClickStatus::Clicked},
      {"button not interactable", [](ButtonClick& f) { f.button.interactable = false; }, ClickStatus::NotInteractable},
      {"group not interactable", [](ButtonClick& f) { f.outer.interactable = false; }, ClickStatus::NotInteractable},
      {"disabled group has no say", [](ButtonClick& f) {
         // The group still says no here, and disabling the component is what takes that answer out
         // of the decision.
         f.outer.interactable = false;
         f.outer.setEnabled(false);
       }, ClickStatus::Clicked},
      {"inner group ignores the outer one", [](ButtonClick& f) {
         // The inner group sits between the button and the outer one, so its flag cuts off the
         // outer group's refusal.
         f.outer.interactable = false;
         f.innerGroup.ignoreParentGroups = true;
       }, ClickStatus::Clicked},
      {"group lets taps through", [](ButtonClick& f) { f.outer.blocksRaycasts = false; }, ClickStatus::NotInteractable},
      {"object inactive", [](ButtonClick& f) { f.panel.setActive(false); }, ClickStatus::Inactive},
      {"button disabled", [](ButtonClick& f) { f.button.setEnabled(false); }, ClickStatus::Inactive},
      {"canvas disabled", [](ButtonClick& f) { f.canvas.setEnabled(false); }, ClickStatus::Inactive},
  };
  // The cases share one fixture, so whatever a setup changes has to be put back in the reset
  // below. A new case that touches another field needs its own reset line, or later cases inherit
  // the change.
  for (const Case& c : cases) {
    // Back to a clean state for each case.
    button.interactable = true;
    outer.interactable = true;
    outer.blocksRaycasts = true;
    outer.setEnabled(true);
    innerGroup.ignoreParentGroups = false;
    panel.setActive(true);
    button.setEnabled(true);
    canvas.setEnabled(true);
    hub.paused = 0;

    c.setup(*this);
    // The status is asked for before the click, and the counter is read after both. A total of 1
    // therefore also shows that asking runs no binding.
    EXPECT_EQ(button.clickStatus(), c.status) << c.what;
    EXPECT_EQ(button.click(), c.status) << c.what;
    EXPECT_EQ(hub.paused, c.status == ClickStatus::Clicked ? 1 : 0) << c.what;
  }
}

TEST_F(ButtonClick, click_selects_the_button_and_code_listeners_follow_the_bindings) {
  std::vector<std::string> order;
  // The binding was made in SetUp under this name. Registering the name again replaces the method
  // it reaches, so the old counter is not what runs.
  hub.method("Paused", [&] { order.push_back("binding"); });
  button.onClick.addListener([&] { order.push_back("listener"); });
  ASSERT_EQ(button.click(), ClickStatus::Clicked);
  EXPECT_EQ(order, (std::vector<std::string>{"binding", "listener"}));
  EXPECT_EQ(w.system<UiSystem>().selected(), &buttonObj);
  EXPECT_TRUE(button.isSelected());

  // Removing code listeners keeps the scene's binding.
  button.onClick.removeAllListeners();
  // Without this the list would still hold the two entries of the first click.
  order.clear();
  button.click();
  EXPECT_EQ(order, (std::vector<std::string>{"binding"}));
}

TEST_F(ButtonClick, fixed_argument_and_missing_method) {
  // Drops the binding made in SetUp, leaving just the two added here.
  button.onClick.unbindAll();
  button.onClick.bind(hub, "QualitySettingsHandler", Arg(2));
  // A binding to an unknown name costs a log line at most: the other binding on the same event
  // still runs and records its 2.
  button.onClick.bind(hub, "NoSuchMethod");
  button.click();
  EXPECT_EQ(hub.qualities, (std::vector<int>{2}));
  EXPECT_TRUE(Log::contains("no method 'NoSuchMethod' on 'Hub'"));
}

TEST_F(ButtonClick, a_destroyed_target_is_skipped) {
  // A frame passes between the destroy and the click, so the binding meets a target that is
  // already gone. The status describes the button and not its targets, hence Clicked.
  w.destroy(&hub.gameObject());
  h.frames(1);
  EXPECT_EQ(button.click(), ClickStatus::Clicked);  // nothing to call, no crash
}

TEST_F(ButtonClick, pass_through_button_clicks_when_not_interactable_and_never_selects) {
  GameObject& o = w.create("Skip");  // under no canvas: nothing hides it
  PassThrough& pass = o.addComponent<PassThrough>();
  pass.onClick.bind(hub, "Paused");
  // The flag is off, but the status goes by the overridden isInteractable, which answers true.
  pass.interactable = false;
  EXPECT_EQ(pass.click(), ClickStatus::Clicked);
  EXPECT_EQ(hub.paused, 1);
  // Selection stays empty because the override of onPointerDown does nothing.
  EXPECT_EQ(w.system<UiSystem>().selected(), nullptr);
}

TEST_F(ButtonClick, click_by_name_reports_status_and_prefers_the_shown_copy) {
  EXPECT_EQ(ui::clickByName(w, "Missing"), ClickStatus::NotFound);
  EXPECT_EQ(ui::findButton(w, "Missing"), nullptr);

  // A second canvas with a "PauseButton" that is hidden: the shown one wins.
  GameObject& other = w.create("OtherCanvas");
  other.addComponent<Canvas>().setEnabled(false);
  Button& hidden = w.create("PauseButton", &other.transform()).addComponent<Button>();
  EXPECT_EQ(hidden.clickStatus(), ClickStatus::Inactive);
  EXPECT_EQ(ui::findButton(w, "PauseButton"), &button);
  EXPECT_EQ(ui::clickByName(w, "PauseButton"), ClickStatus::Clicked);
  EXPECT_EQ(hub.paused, 1);

  // Now both copies are hidden. The name still exists, so the answer is Inactive and not NotFound.
  panel.setActive(false);
  EXPECT_EQ(ui::clickByName(w, "PauseButton"), ClickStatus::Inactive);
  panel.setActive(true);
  button.interactable = false;
  EXPECT_EQ(ui::clickByName(w, "PauseButton"), ClickStatus::NotInteractable);
  EXPECT_EQ(hub.paused, 1);
}

TEST_F(ButtonClick, a_toggle_flips_on_tap_and_reports_each_change) {
  GameObject& o = w.create("AutoFire", &canvasObj.transform());
  Toggle& toggle = o.addComponent<Toggle>();
  std::vector<bool> seen;
  toggle.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  // The toggle starts on, so this tap records false. The silent set to true below records nothing,
  // and the second tap turns it off again, which gives the second false.
  EXPECT_EQ(ui::clickByName(w, "AutoFire"), ClickStatus::Clicked);
  toggle.setIsOn(false);  // no change: no event
  toggle.setIsOnWithoutNotify(true);
  toggle.click();
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
  EXPECT_FALSE(toggle.isOn());
}

}  // namespace
}  // namespace eng
