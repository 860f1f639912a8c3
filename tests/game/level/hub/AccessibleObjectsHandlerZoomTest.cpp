// The hub's zoom: the sniper gun's scope pose 0.2 s after zooming in, never
// left behind by a quick zoom-out, and the sniper zoom slider.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/PrefKeys.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/menus/UIHandlerV2.h"
#include "game/player/body/SmoothMouseLook.h"
#include "game/player/weapons/WeaponCustomScript.h"
#include "tests/game/level/hub/HubFixture.h"

namespace {

// Drives the hub's ZoomToggle and zoomDeltaSlider with gun 14 in hand. ZoomToggle is judged by the
// weapon camera's angles as the clock moves on. The slider is judged at once, by the gun's field
// of view, the look component, the input's zoom hold and the statics. The base fixture has already
// built the hub when this constructor runs, so the camera parts are added to the same world and
// hung on the hub's fields.
struct Zoom : hub_test::HubFixture {
  eng::Camera* weaponCam = nullptr;
  SmoothMouseLook* look = nullptr;
  // The two poses differ in z alone, 10 against 20, so one angle tells which pose the camera
  // holds.
  const eng::Vec3 zoomedOut{0, 0, 10};
  const eng::Vec3 zoomedIn{0, 0, 20};

  Zoom() {
    eng::World& w = h.world();
    eng::World::BuildScope scope(w);
    weaponCam = &w.create("Weapon Camera").addComponent<eng::Camera>();
    hub->playerData.weaponCamera = weaponCam;
    WeaponCustomScript& custom = w.create("Camera Settings").addComponent<WeaponCustomScript>();
    weaponCameraSetting sniper;
    sniper.cameraZoomOutEulerAngles = zoomedOut;
    sniper.cameraZoomInEulerAngles = zoomedIn;
    sniper.gunType = GunTypes::Sniper;
    // Twenty equal entries cover the gun indexes 0 to 19, so a lookup by the current weapon, 14,
    // stays in range.
    custom.weaponCameraSettings.assign(20, sniper);
    hub->weaponCustomScript = &custom;
    // The number, the weapon component and the gun type set below must describe the same gun; the
    // slider test reads its result from guns[14].
    weapons->currentWeapon = 14;
    weapons->CurrentWeaponBehaviorComponent = guns[14];
    hub->selectedGunType = GunTypes::Sniper;
    look = &w.create("Look").addComponent<SmoothMouseLook>();
    hub->smoothCamComponent = look;
    hub->zoomFovList = {40, 30, 20, 12};
  }
};

TEST(HubZoom, a_sniper_gun_takes_the_scope_pose_two_tenths_of_a_second_after_zooming_in) {
  Zoom t;
  t.hub->ZoomToggle(true);
  EXPECT_TRUE(AccessibleObjectsHandler::isZoomed);
  t.h.seconds(0.1);
  EXPECT_NE(t.weaponCam->transform().localEulerAngles().z, 20.0f);
  t.h.seconds(0.15);
  EXPECT_NEAR(t.weaponCam->transform().localEulerAngles().z, 20.0f, 1e-3);
}

TEST(HubZoom, zooming_in_and_out_within_two_tenths_of_a_second_ends_in_the_zoomed_out_pose) {
  Zoom t;
  t.hub->ZoomToggle(true);
  t.h.seconds(0.1);
  t.hub->ZoomToggle(false);
  // The pose asked for by the zoom-in would fall due 0.1 s into this wait. Waiting 0.5 s shows
  // that it does not replace the zoomed-out one.
  t.h.seconds(0.5);
  EXPECT_FALSE(AccessibleObjectsHandler::isZoomed);
  EXPECT_NEAR(t.weaponCam->transform().localEulerAngles().z, 10.0f, 1e-3);
}

TEST(HubZoom, the_sniper_zoom_slider_picks_its_field_of_view_scope_speed_and_look_speed) {
  struct Case {
    float value;
    float fov;
    float scopeMultiplier;
    float look;
  };
  // The slider value is cut down to an index into zoomFovList: 2.7 gives index 2 and so 20, where
  // rounding would give 12. At 0.0 the first entry applies, look speed stays 5 and zoom is not
  // held.
  for (const Case& c : {Case{2.7f, 20.0f, 1.0f / 1.8f, 2.5f}, Case{0.0f, 40.0f, 1.0f, 5.0f},
                        // Past the table the last entry stands for it.
                        Case{9.0f, 12.0f, 1.0f / 6.0f, 2.5f}}) {
    Zoom t;
    LevelSelectionHandlerV2::modeSelected = 3;
    t.hub->zoomDeltaSlider(c.value);
    EXPECT_FLOAT_EQ(t.guns[14]->zoomFOV, c.fov) << c.value;
    EXPECT_NEAR(UIHandlerV2::sensitivityScopeMultiplier, c.scopeMultiplier, 1e-4) << c.value;
    EXPECT_FLOAT_EQ(t.look->sensitivity, c.look) << c.value;
    EXPECT_EQ(t.input->zoomHold, c.value > 0.0f) << c.value;
    EXPECT_TRUE(SniperModeManager::zoomSliderTutorialDone);
    // The default of 0 makes a key that was never written fail the check.
    EXPECT_EQ(eng::Prefs::getInt(PrefKeys::sniperZoomSliderTutorialDone, 0), 1);
  }
}

}  // namespace
