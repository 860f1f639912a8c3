/*
 * Stores the last zoom it was sent and writes it to its camera each frame while PlayerWapon::FOV
 * is set, so a value sent with the scope off waits until it comes on.
 */
#include "game/boss/player/ZoomIn_out.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/boss/player/PlayerWapon.h"

using namespace eng;

ZoomIn_out::ZoomIn_out() {
  method("sliderZoom", [this](const Arg& a) { sliderZoom(argFloat(a, zoomAMT)); });
}

void ZoomIn_out::start() { mainCamera = getComponent<Camera>(); }

void ZoomIn_out::update() {
  if (!PlayerWapon::FOV) return;
  if (Camera* camera = mainCamera.get()) camera->fieldOfView = zoomAMT;
}

void ZoomIn_out::sliderZoom(float zoom) {
  zoomAMT = zoom;
  Log::info("w");
}
