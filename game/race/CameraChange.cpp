/*
 * Steps through three cameras on a button press and switches the objects they sit on a moment
 * after the mode has changed.
 */
#include "game/race/CameraChange.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"

namespace {

void showCamera(const eng::Handle<eng::Camera>& cam, bool on) {
  if (eng::Camera* c = cam.get()) c->gameObject().setActive(on);
}

}  // namespace

void CameraChange::update() {
  if (!eng::TouchControls::current().buttonDown(ButtonName)) return;
  CamMode = CamMode == 2 ? 0 : CamMode + 1;
  startRoutine(modeChange(), "modeChange");
}

eng::Routine CameraChange::modeChange() {
  co_await eng::waitSeconds(0.01f);
  // Each case hides just the camera one step before it in the cycle, so the modes have to be
  // entered in order.
  switch (CamMode) {
    case 0:
      showCamera(NormalCam, true);
      showCamera(FPCam, false);
      break;
    case 1:
      showCamera(FarCam, true);
      showCamera(NormalCam, false);
      break;
    default:
      showCamera(FPCam, true);
      showCamera(FarCam, false);
      break;
  }
}
