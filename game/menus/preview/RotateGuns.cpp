/*
 * Combines an idle spin, run each frame, with pointer events that drag and zoom the model. A press
 * sets the held flag and zooms in; drag steps count only while it is set; a release clears it and
 * zooms out. The shop's input guard can veto both.
 */
#include "game/menus/preview/RotateGuns.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/tween/Tweens.h"
#include "game/core/AdsAdopter.h"
#include "game/menus/GunSelectionManager.h"
#include "game/menus/UIHandlerV2.h"

RotateGuns::RotateGuns() {
  method("dragItMethod", [this](const eng::Arg& a) { dragItMethod(eng::argInt(a, 0) != 0); });
}

void RotateGuns::update() {
  if (AdsAdopter::adDisplaying) return;
  // The spin pauses during a hold only if the option is set; by default it continues.
  if (shouldStopAutoRotateWhileDrag && dragIt) return;
  const float step = kSpinSpeed * eng::Time::deltaTime();
  transform().rotate({0, rotateleft ? step : -step, 0}, eng::Space::World);
}

void RotateGuns::OnDrag(float mouseX) {
  // One unit of pointer movement turns the model about 1.22 degrees.
  const float x = mouseX * 70.0f * 0.017453292f;
  // Between -0.1 and 0.1 the spin keeps its direction, so tiny jitters don't flip it.
  if (x > 0.1f) rotateleft = false;
  if (x < -0.1f) rotateleft = true;
  transform().rotate({0, -x, 0}, eng::Space::Self);
}

void RotateGuns::dragItMethod(bool trueFalse) {
  GunSelectionManager* shop = gsm.get();
  if (shop && shop->dontPerformAnyAction) return;
  if (!trueFalse && shop) shop->dontPerformAnyActionForAWhile();
  dragIt = trueFalse;
  zoomGun(trueFalse);
}

void RotateGuns::zoomGun(bool zoom) {
  eng::Transform& t = transform();
  eng::tween::scale(t, zoom ? kZoomedScale : kRestScale, kZoomSeconds);
  eng::tween::localMoveY(t, zoom ? kZoomedY : 0.0f, kZoomSeconds);
  GunSelectionManager* shop = gsm.get();
  if (zoom) {
    if (shop) shop->gunSelectionOut();
    if (eng::GameObject* models = gunsParent.get()) models->setActive(true);
    return;
  }
  if (!shop) return;
  // The panels return only if the gun screen is still current.
  if (UIHandlerV2::_currentScreen == UIHandlerV2::GUN_SELECTION)
    shop->gunSelectionIn();
  else
    shop->gunSelectionOut();
}

void RotateGuns::onPointerPress(const eng::PointerEvent&) { dragItMethod(true); }

void RotateGuns::onPointerRelease(const eng::PointerEvent&) { dragItMethod(false); }

void RotateGuns::onDrag(const eng::PointerEvent& e) {
  if (!dragIt) return;
  OnDrag(e.delta.x * world().system<eng::DeviceInput>().mouseSensitivity);
}
