/*
 * Projects a 3D target to the screen each frame and moves this object's rect there, switching the
 * marker image by what the camera can see. Nothing moves while an ad is displayed, or without a
 * target, hub or camera.
 */
#include "game/level/triggers/Follow3DObjectIn2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

Follow3DObjectIn2D::Follow3DObjectIn2D() {
  routine("disablingCheckCoroutine", [this] { return disablingCheckCoroutine(); });
}

void Follow3DObjectIn2D::start() { rt = getComponent<eng::RectTransform>(); }

void Follow3DObjectIn2D::update() {
  const eng::Transform* t = target.get();
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  if (AdsAdopter::adDisplaying || !t || !hub) return;
  const eng::Camera* cam = hub->playerData.mainCamera.get();
  if (!cam) return;
  const eng::Vec3 screen = cam->worldToScreenPoint(t->position());
  eng::Image* marker = image.get();
  // A negative depth means the target is behind the camera.
  if (screen.z < 0.0f) {
    if (marker) marker->setEnabled(false);
    return;
  }
  if (const eng::Renderer* r = renderer1.get()) {
    if (!r->isVisible()) {
      // Only the image is switched off, not its object; the line below shows it again once the
      // renderer is visible.
      if (marker) marker->setEnabled(false);
      return;
    }
    if (marker) marker->setEnabled(true);
  }
  // The offset is added after projection, so it is in screen units and does not shrink with
  // distance.
  if (eng::RectTransform* rect = rt.get()) rect->transform().setPosition(screen + offset);
}

eng::Routine Follow3DObjectIn2D::disablingCheckCoroutine() {
  while (true) {
    co_await eng::waitSeconds(2.0f);
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
  }
}
