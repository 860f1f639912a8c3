/*
 * Drives a touch control through the touch kit and checks that holding it for several frames runs
 * the press binding once, and letting go runs the release binding once.
 */
#include "engine/ui/TouchButtonEvents.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "tests/support/SimHarness.h"

namespace {

class Recorder : public eng::Behaviour {
 public:
  std::vector<std::string> calls;
  Recorder() {
    method("Down", [this](const eng::Arg& a) { calls.push_back("down " + eng::argString(a)); });
    method("Up", [this] { calls.push_back("up"); });
  }
};

TEST(TouchButtonEvents, a_held_control_runs_its_press_binding_once_and_its_release_binding_once) {
  eng::test::SimHarness h;
  eng::GameObject& button = h.world().create("Fire Button");
  Recorder& target = h.world().create("Gun").addComponent<Recorder>();
  {
    // The action name and both bindings are set while the scope is open, so they are in place when
    // it closes.
    eng::World::BuildScope scope(h.world());
    button.addComponent<eng::TouchButton>().action = "Fire";
    auto& events = button.addComponent<eng::TouchButtonEvents>();
    events.onPress.bind(target, "Down", std::string("Bullet"));
    events.onRelease.bind(target, "Up");
  }
  eng::TouchControls& kit = eng::TouchControls::current();
  h.frames(1);
  kit.press("Fire");
  // Five frames of holding must add one entry, not five. The text after "down" is the argument
  // fixed at binding time.
  h.frames(5);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"down Bullet"}));
  kit.release("Fire");
  h.frames(3);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"down Bullet", "up"}));
}

}  // namespace
