// The touch-control layout editor: the first-layout snapshot and the loads
// after it, the reset to the snapshot, the banner test (touching edges
// count) and the scale slider it guards, and selection.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/settings/CustomUIManager.h"
#include "game/menus/settings/LayoutGestureHandler.h"
#include "game/menus/settings/ResetUI.h"
#include "game/menus/settings/UIDraggable.h"
#include "tests/support/SimHarness.h"

namespace {

// Fire and Jump are the two controls that every layout test moves or stores. A test builds the
// struct, may still change fields or prefs, and only then calls open(), because the panel stays
// inactive until that call.
struct Editor {
  eng::test::SimHarness h;
  eng::GameObject* panel = nullptr;
  ResetUI* layout = nullptr;
  CustomUIManager* manager = nullptr;
  UIDraggable *fire = nullptr, *jump = nullptr;
  eng::RectTransform *banner = nullptr, *dummy = nullptr;

  eng::RectTransform& rect(const char* name, eng::GameObject& parent, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& o = h.world().create(name, &parent.transform());
    eng::RectTransform& r = o.addComponent<eng::RectTransform>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return r;
  }
  UIDraggable* control(const char* name, eng::Vec2 at) {
    return &rect(name, *panel, at, {100, 100}).gameObject().addComponent<UIDraggable>();
  }

  explicit Editor(bool takesSnapshot = true) {
    eng::World& w = h.world();
    panel = &w.create("Panel");
    // Switched off before the components are added, so that nothing on the panel runs with half of
    // its references set. open() is what starts them.
    panel->setActive(false);
    panel->addComponent<eng::Canvas>();
    panel->addComponent<eng::RectTransform>().setSizeDelta({1920, 1080});
    manager = &panel->addComponent<CustomUIManager>();
    fire = control("Fire", {700, -100});
    jump = control("Jump", {800, -300});
    layout = &panel->addComponent<ResetUI>();
    layout->initFromThisPanel = takesSnapshot;
    // The order counts: the snapshot walks this list one control a frame, so Fire is stored a
    // frame before Jump.
    layout->uiDraggables = {fire, jump};
    // Laid over the kit's banner area when the manager is enabled.
    banner = &rect("Banner", *panel, {0, 0}, {10, 10});
    dummy = &rect("Dummy", *panel, {0, 0}, {100, 100});
    manager->bannerRect = banner;
    manager->dummyRectTransform = dummy;
    manager->scalingSlider = &w.create("Slider", &panel->transform()).addComponent<eng::Slider>();
    // The maximum lies above the 1.2 that the slider test reads back after a selection.
    manager->scalingSlider->setMaxValue(2);
    manager->selectedButtonNameText = &w.create("Name", &panel->transform()).addComponent<eng::Text>();
  }
  void open() {
    panel->setActive(true);
    h.frames(1);
  }
  void close() {
    panel->setActive(false);
    h.frames(1);
  }
  eng::Vec2 at(UIDraggable* d) { return d->rect()->anchoredPosition(); }
};

// open() runs frame one, which stores nothing. Frame two stores Fire, and frame three stores Jump
// and sets the flag to 1. The second opening then finds the flag and loads instead of taking a new
// snapshot.
TEST(ResetUI, the_first_opening_snapshots_one_control_a_frame_and_later_openings_load) {
  Editor e;
  e.open();
  EXPECT_FALSE(eng::Prefs::hasKey("InitPositionAndScale_Fire_X"));
  e.h.frames(1);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("InitPositionAndScale_Fire_X"), 700.0f);
  EXPECT_FALSE(eng::Prefs::hasKey("InitPositionAndScale_Jump_X"));
  // The flag waits for the last control, so a snapshot that is only half taken does not count as
  // one.
  EXPECT_EQ(eng::Prefs::getInt("InitPositionAndScaleSavedClassic_Mod"), 0);
  e.h.frames(1);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("InitPositionAndScale_Jump_Y"), -300.0f);
  EXPECT_EQ(eng::Prefs::getInt("InitPositionAndScaleSavedClassic_Mod"), 1);
  EXPECT_FALSE(eng::Prefs::hasKey("Fire_X")) << "the snapshot stores no current layout";

  e.close();
  // Keys without the InitPositionAndScale_ prefix hold the current layout. Only Fire gets them
  // here, so the next opening has one control to load and one to leave alone.
  eng::Prefs::setFloat("Fire_X", 100.0f);
  eng::Prefs::setFloat("Fire_Y", 50.0f);
  eng::Prefs::setFloat("Fire_ScaleX", 1.5f);
  eng::Prefs::setFloat("Fire_ScaleY", 1.25f);
  // Moved off the snapshot's (800, -300), so the last check can tell a control left alone from one
  // put back to its snapshot.
  e.jump->rect()->setAnchoredPosition({810, -310});
  e.open();
  e.h.seconds(0.1);
  EXPECT_EQ(e.at(e.fire), eng::Vec2(100, 50));
  EXPECT_EQ(e.fire->transform().localScale(), eng::Vec3(1.5f, 1.25f, 1));
  EXPECT_EQ(e.at(e.jump), eng::Vec2(810, -310)) << "a control never edited keeps its scene layout";
}

// Five more frames are well over the two that a snapshot of both controls takes, so the absent
// keys mean that none was begun.
TEST(ResetUI, a_panel_that_takes_no_snapshot_does_nothing_before_the_mode_has_one) {
  Editor e(false);
  e.open();
  e.h.frames(5);
  EXPECT_FALSE(eng::Prefs::hasKey("InitPositionAndScale_Fire_X"));
  EXPECT_FALSE(eng::Prefs::hasKey("InitPositionAndScaleSavedClassic_Mod"));
  // The key ends in the mode's name, which keeps one mode's snapshot flag apart from another's.
  EXPECT_EQ(ResetUI::flagKey(ResetUI::currentMod::Boss_Mod), "InitPositionAndScaleSavedBoss_Mod");
}

TEST(ResetUI, reset_returns_every_control_to_its_snapshot_and_stores_it_as_current) {
  Editor e;
  e.open();
  // Fire and Jump need two frames after the opening to be stored, so the snapshot is whole before
  // the reset reads it.
  e.h.frames(3);
  e.fire->rect()->setAnchoredPosition({0, 0});
  e.fire->transform().setLocalScale({2, 2, 1});
  // Stores 0 and a scale of 2 as the current layout. Without this, the checks on Fire_X and
  // Fire_ScaleX could not show that the reset overwrites stored values.
  e.fire->SavePositionAndScale();
  e.layout->resetUI();
  EXPECT_EQ(e.at(e.fire), eng::Vec2(700, -100));
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("Fire_X"), 700.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("Fire_ScaleX"), 1.0f);
  EXPECT_TRUE(e.h.logged("reset position and scale"));
}

TEST(CustomUIManager, a_dummy_touching_the_banner_edge_overlaps_it) {
  Editor e;
  e.open();
  // The kit's top banner on 1920 x 1080 at 440 dpi: 880 x 137.5 px at the
  // top centre, so x -440..440 and y 402.5..540 of the panel.
  EXPECT_EQ(e.banner->sizeDelta(), eng::Vec2(880, 137.5f));
  // The panel's top is at 540 and half the banner's height is 68.75, so the centre is 540 - 68.75
  // = 471.25.
  EXPECT_EQ(e.banner->anchoredPosition(), eng::Vec2(0, 471.25f));
  // A 100 px dummy centred at 352.5 touches the banner's lower edge.
  e.dummy->setAnchoredPosition({0, 352.5f});
  // The dummy's top is 352.5 + 50 = 402.5, exactly the banner's lower edge, and equal edges count
  // as an overlap.
  EXPECT_TRUE(e.manager->dummyBoundsOverlap());
  // Half a pixel lower the top is at 402, which leaves a gap of 0.5.
  e.dummy->setAnchoredPosition({0, 352});
  EXPECT_FALSE(e.manager->dummyBoundsOverlap());
  // The dummy spans y 430 to 530, within the banner's 402.5 to 540, so only the shared edge at x =
  // 490 - 50 = 440 decides.
  e.dummy->setAnchoredPosition({490, 480});  // its left edge on the banner's right one
  EXPECT_TRUE(e.manager->dummyBoundsOverlap());
  // The dummy still touches the banner here, so this answer does not come from the dummy.
  EXPECT_FALSE(e.manager->BoundsOverlap()) << "nothing selected";
}

TEST(CustomUIManager, the_slider_scales_the_selected_control_evenly_unless_the_dummy_is_on_the_banner) {
  Editor e;
  e.open();
  // Uneven on purpose: the slider must then show 1.2, which proves that it takes the x scale and
  // not the y scale of 0.8.
  e.fire->transform().setLocalScale({1.2f, 0.8f, 1});
  eng::Image& highlight = e.h.world().create("Highlight").addComponent<eng::Image>();
  highlight.setEnabled(false);
  e.fire->buttonNameToBeDisplayed = "FIRE";
  // Selecting does three things that are checked below: it switches the highlight on, sets the
  // slider from the control and writes the name text.
  e.fire->selectElement(&highlight);
  EXPECT_TRUE(highlight.enabled());
  EXPECT_FLOAT_EQ(e.manager->scalingSlider->value(), 1.2f);
  EXPECT_EQ(e.manager->selectedButtonNameText->text, "Scale of <<FIRE>>");
  e.manager->setCurrentElementScale(1.5f);
  // One slider value goes to both x and y, so the uneven 1.2 by 0.8 is lost, while z stays 1.
  EXPECT_EQ(e.fire->transform().localScale(), eng::Vec3(1.5f, 1.5f, 1));
  // Centred at 480, the dummy lies wholly inside the banner's height.
  e.dummy->setAnchoredPosition({0, 480});
  e.manager->setCurrentElementScale(1.8f);
  EXPECT_FLOAT_EQ(e.fire->transform().localScale().x, 1.5f) << "refused while the dummy is on the banner";
  // The release also stores the scale reached so far, 1.5, which the last check reads.
  e.manager->sliderPointerUp();  // the dummy goes back onto the control
  EXPECT_FALSE(e.manager->dummyBoundsOverlap());
  e.manager->setCurrentElementScale(1.8f);
  EXPECT_FLOAT_EQ(e.fire->transform().localScale().x, 1.8f);
  // The change to 1.8 came after the release and touched only the transform.
  EXPECT_FLOAT_EQ(eng::Prefs::getFloat("Fire_ScaleX"), 1.5f) << "stored at the release";
}

TEST(LayoutGestureHandler, a_pinch_on_a_control_scales_it_within_its_bounds_and_stores_it_when_the_fingers_lift) {
  Editor e;
  LayoutGestureHandler& gestures = e.fire->gameObject().addComponent<LayoutGestureHandler>();
  // These are factors of the scale the pinch begins at. Fire begins at 1, so the limits are 0.5
  // and 1.5.
  gestures.MinMaxScale = {0.5f, 1.5f};
  e.open();
  e.h.frames(3);
  // The fire button (700, -100) is drawn at (1660, 440), 100 px square.
  eng::DeviceInput& device = e.h.world().system<eng::DeviceInput>();
  // The fingers start 60 px apart, 30 px either side of the button's centre, and so both land on
  // it.
  device.touchDown(1, {1630, 440});
  device.touchDown(2, {1690, 440});
  e.h.frames(2);
  // Against the 60 px start these spreads ask for about 1.17, 1.5, 2 and 3.33 times the scale, so
  // the last two lie beyond the limit.
  for (float spread : {70.0f, 90.0f, 120.0f, 200.0f}) {
    device.touchMove(1, {1660 - spread / 2, 440});
    device.touchMove(2, {1660 + spread / 2, 440});
    e.h.frames(1);
  }
  EXPECT_NEAR(e.fire->transform().localScale().x, 1.5f, 1e-4f) << "at most 1.5 times the scale it began at";
  EXPECT_FLOAT_EQ(e.fire->transform().localScale().z, 1.0f);
  // With both fingers still down nothing has been written. The store comes with the lift.
  EXPECT_FALSE(eng::Prefs::hasKey("Fire_ScaleX"));
  device.touchUp(1);
  device.touchUp(2);
  e.h.frames(2);
  EXPECT_NEAR(eng::Prefs::getFloat("Fire_ScaleX"), 1.5f, 1e-4f);
}

}  // namespace
