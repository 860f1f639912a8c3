// The gun previews: the gun screen's turntable (idle spin, drag, press to
// zoom with the input guard), the carousel cards and the gift-gun preview.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/giftGunsProgress.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"
#include "game/menus/preview/DisplayPosition.h"
#include "game/menus/preview/GunsRotate.h"
#include "game/menus/preview/RotateGuns.h"
#include "game/menus/preview/SwapGun.h"
#include "tests/support/SimHarness.h"

namespace {

// Checks the preview models by stepping frames and reading transforms. Turntable wires a
// RotateGuns model to a shop with one sliding group, so a press can be followed both in the
// model's scale and height and in the group's position. dontPerformAnyAction on the shop is the
// guard that makes the model ignore a new press for a while after a release. The remaining tests
// need no shop: they place a GunsRotate, a DisplayPosition card or a SwapGun panel in a bare world
// and compare results with worked values.
float yaw(const eng::Transform& t) { return t.eulerAngles().y; }

// The turntable on a canvas, with a gun screen whose groups slide.
struct Turntable {
  eng::test::SimHarness h;
  GunSelectionManager* shop = nullptr;
  RotateGuns* model = nullptr;
  eng::GameObject* models = nullptr;
  eng::RectTransform* top = nullptr;

  Turntable() {
    eng::World& w = h.world();
    shop = &w.create("Shop").addComponent<GunSelectionManager>();
    eng::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<eng::RectTransform>();
    canvas.addComponent<eng::Canvas>();
    top = &w.create("Top", &canvas.transform()).addComponent<eng::RectTransform>();
    shop->gunTop = top;
    shop->topOutPos = 300;
    models = &w.create("Guns Parent", &canvas.transform());
    models->addComponent<eng::RectTransform>();
    shop->gunsParent = models;
    eng::GameObject& m = w.create("Gun Model", &models->transform());
    m.addComponent<eng::RectTransform>();
    m.addComponent<eng::Image>();
    // Set to the rest scale by hand, so that the scale checks start from the unzoomed state.
    m.transform().setLocalScale(eng::Vec3(RotateGuns::kRestScale));
    model = &m.addComponent<RotateGuns>();
    model->gsm = shop;
    model->gunsParent = models;
    UIHandlerV2::_currentScreen = "GUN_SELECTION";
    h.frames(1);
  }
  float scale() const { return model->transform().localScale().x; }
};

TEST(RotateGuns, the_model_spins_on_its_own_and_stands_still_while_an_advert_shows) {
  Turntable t;
  const float before = yaw(t.model->transform());
  t.h.seconds(1.0);
  // Adding 360 and taking the remainder keeps the difference in range when the angle wraps: from
  // 350 to 25 gives -325 + 360 = 35.
  EXPECT_NEAR(std::fmod(yaw(t.model->transform()) - before + 360.0f, 360.0f), 35.0f, 0.8f);
  AdsAdopter::adDisplaying = true;
  const float still = yaw(t.model->transform());
  t.h.seconds(0.5);
  EXPECT_FLOAT_EQ(yaw(t.model->transform()), still);
}

TEST(RotateGuns, a_drag_turns_the_model_and_sets_the_idle_direction_only_when_fast_enough) {
  Turntable t;
  // Sets the flag directly instead of pressing, so OnDrag() is tested without the zoom and the
  // sliding shop.
  t.model->dragIt = true;
  t.model->OnDrag(0.05f);  // 0.05 x 70 x pi/180 = 0.061: below 0.1
  EXPECT_TRUE(t.model->rotateleft);
  // 1.0 x 70 x pi/180 = 1.22, well above 0.1, so this drag flips the direction that the slow one
  // left alone.
  t.model->OnDrag(1.0f);
  EXPECT_FALSE(t.model->rotateleft);
  t.model->OnDrag(-1.0f);
  EXPECT_TRUE(t.model->rotateleft);
}

TEST(RotateGuns, a_pointer_drag_zooms_turns_and_releases_the_model_then_guards_a_new_press) {
  Turntable t;
  const float before = yaw(t.model->transform());
  // A drag of 100 pixels to the right: "Mouse X" reads 10, the model turns
  // by -12.2 degrees and then spins the other way.
  ASSERT_EQ(eng::ui::dragByName(t.h.world(), "Gun Model", {100, 0}), eng::PointerStatus::Delivered);
  // 10 x 70 x pi/180 = 12.217. The operands are swapped compared with the idle-spin test because
  // this turn is negative.
  EXPECT_NEAR(std::fmod(before - yaw(t.model->transform()) + 360.0f, 360.0f), 12.217f, 0.01f);
  EXPECT_FALSE(t.model->rotateleft);
  EXPECT_FALSE(t.model->dragIt);
  EXPECT_TRUE(t.shop->dontPerformAnyAction) << "the release starts the guard";
  // A press inside the guard is ignored: the model stays unzoomed.
  t.h.seconds(0.25);
  t.model->dragItMethod(true);
  EXPECT_FALSE(t.model->dragIt);
  // 0.85 s after the release the guard has ended and the model is back at rest, so the ignored
  // press did not interrupt the zoom-out.
  t.h.seconds(0.6);
  EXPECT_NEAR(t.scale(), RotateGuns::kRestScale, 1e-6f);
  EXPECT_FALSE(t.shop->dontPerformAnyAction);
  // After it, a press holds the model again.
  t.model->dragItMethod(true);
  EXPECT_TRUE(t.model->dragIt);
}

TEST(RotateGuns, holding_the_model_zooms_it_and_slides_the_shop_away_releasing_brings_it_back) {
  Turntable t;
  t.model->dragItMethod(true);
  t.h.seconds(0.6);
  EXPECT_NEAR(t.scale(), RotateGuns::kZoomedScale, 1e-5f);
  EXPECT_NEAR(t.model->transform().localPosition().y, RotateGuns::kZoomedY, 1e-5f);
  EXPECT_FLOAT_EQ(t.top->anchoredPosition().y, 300.0f);
  EXPECT_TRUE(t.models->activeSelf()) << "the models stay out while zoomed";
  t.model->dragItMethod(false);
  t.h.seconds(0.6);
  EXPECT_NEAR(t.scale(), RotateGuns::kRestScale, 1e-6f);
  EXPECT_FLOAT_EQ(t.top->anchoredPosition().y, 0.0f);
}

TEST(GunsRotate, spins_at_its_rate_about_its_own_axis) {
  eng::test::SimHarness h;
  GunsRotate& g = h.world().create("Gun").addComponent<GunsRotate>();
  g.speed = 20;
  h.frames(1);
  h.seconds(1.0);
  // The single frame run before the second also counts towards the angle; the tolerance leaves
  // room for it.
  EXPECT_NEAR(yaw(g.transform()), 20.0f, 0.5f);
}

TEST(DisplayPosition, cards_shrink_to_three_quarters_at_200_units_from_the_centre) {
  struct Case {
    float x;
    float scale;
    float modelScale;
  };
  // The centre is x = -154.2, and the scale falls by 0.25 over 200 units. x = -54.2 is 100 away
  // and gives 0.875; -654.2 is 500 away and stays at 0.75. The model's scale fits 700 + 150 x card
  // scale, so 0.875 gives 831.25.
  for (const Case c : {Case{-154.2f, 1.0f, 850.0f}, Case{45.8f, 0.75f, 812.5f}, Case{-654.2f, 0.75f, 812.5f},
                       Case{-54.2f, 0.875f, 831.25f}}) {
    eng::test::SimHarness h;
    eng::GameObject& card = h.world().create("Card");
    DisplayPosition& d = card.addComponent<DisplayPosition>();
    eng::GameObject& model = h.world().create("Model", &card.transform());
    d.gun = &model;
    card.transform().setPosition({c.x, 0, 0});
    h.frames(2);
    EXPECT_NEAR(card.transform().localScale().x, c.scale, 1e-5f) << c.x;
    EXPECT_NEAR(model.transform().localScale().x, c.modelScale, 1e-3f) << c.x;
  }
}

TEST(SwapGun, shows_the_gift_gun_of_the_counters_stage_and_leaves_other_counters_alone) {
  eng::test::SimHarness h;
  eng::World& w = h.world();
  eng::GameObject& panel = w.create("Gift");
  // Inactive while the label and guns are filled in. Each row then opens the panel to make SwapGun
  // choose, and closes it so that the next row opens it afresh.
  panel.setActive(false);
  SwapGun& swap = panel.addComponent<SwapGun>();
  swap.gunName = &w.create("Name").addComponent<eng::Text>();
  for (const char* name : {"Armsel", "Slugger", "Blaster", "HMG"}) swap.guns.push_back(&w.create(name));
  // Names the first active gun in list order, or gives an empty string when none is active.
  const auto showing = [&] {
    for (const auto& g : swap.guns)
      if (g->activeSelf()) return g->name;
    return std::string();
  };
  struct Case {
    int counter;
    const char* shown;
  };
  // The row order matters. Counters 0 and 11 belong to no stage and change nothing, so they show
  // HMG only because the row for 10 ran just before them.
  for (const Case c : {Case{1, "Armsel"}, Case{2, "Armsel"}, Case{3, "Slugger"}, Case{5, "Slugger"},
                       Case{6, "Blaster"}, Case{7, "Blaster"}, Case{8, "HMG"}, Case{10, "HMG"},
                       Case{0, "HMG"}, Case{11, "HMG"}}) {
    giftGunsProgress::clearedLevelsCounter = c.counter;
    panel.setActive(true);
    EXPECT_EQ(showing(), c.shown) << c.counter;
    EXPECT_EQ(swap.gunName->text, "HMG" == std::string(c.shown) ? "HMG" : c.shown) << c.counter;
    panel.setActive(false);
  }
}

}  // namespace
