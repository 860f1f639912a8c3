#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ImGuiHud.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

// A developer HUD: a few labels and a button that counts its clicks.
struct TankHud : Behaviour {
  int weaponIndex = 0;
  int fired = 0;
  void awake() override {
    world().system<ImGuiHud>().add(*this, [this](ImGuiHud& gui) {
      gui.fontSize = 15;
      gui.label({10, 10, 300, 30}, "Weapon Index " + std::to_string(weaponIndex));
      gui.label({10, 40, 300, 30}, "Esc back to mainmenu");
      if (gui.button({10, 80, 120, 40}, "Fire")) ++fired;
    });
  }
};

TEST(ImGuiHud, records_each_frames_elements_and_reports_a_click_on_the_next_frame) {
  test::SimHarness h;
  TankHud& hud = h.world().create("TankHUD").addComponent<TankHud>();
  ImGuiHud& gui = h.world().system<ImGuiHud>();
  h.frames(1);
  ASSERT_EQ(gui.elements().size(), 3u);
  const ImGuiHud::Element* label = gui.find("Weapon Index 0");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, ImGuiHud::Kind::Label);
  EXPECT_EQ(label->fontSize, 15);
  EXPECT_EQ(label->owner, "TankHUD");

  // The frame is drawn anew: a changed field shows in the next frame only.
  hud.weaponIndex = 2;
  EXPECT_NE(gui.find("Weapon Index 0"), nullptr);
  h.frames(1);
  EXPECT_EQ(gui.find("Weapon Index 0"), nullptr);
  EXPECT_NE(gui.find("Weapon Index 2"), nullptr);

  EXPECT_TRUE(gui.click("Fire"));
  EXPECT_EQ(hud.fired, 0);
  h.frames(1);
  EXPECT_EQ(hud.fired, 1);
  h.frames(1);
  EXPECT_EQ(hud.fired, 1);  // one click, one report

  EXPECT_FALSE(gui.click("No such button"));
}

TEST(ImGuiHud, a_disabled_or_destroyed_owner_draws_nothing) {
  test::SimHarness h;
  TankHud& hud = h.world().create("TankHUD").addComponent<TankHud>();
  ImGuiHud& gui = h.world().system<ImGuiHud>();
  hud.setEnabled(false);
  gui.click("Fire");
  h.frames(1);
  EXPECT_TRUE(gui.elements().empty());
  hud.setEnabled(true);
  h.frames(1);
  EXPECT_EQ(hud.fired, 0);  // the click was for a frame without that button
  h.world().destroy(&hud.gameObject());
  h.frames(2);
  EXPECT_TRUE(gui.elements().empty());
}

}  // namespace
}  // namespace eng
