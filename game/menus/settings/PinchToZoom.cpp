/*
 * Selects a tagged world object with one finger and scales it with two, polling the touches on
 * each update. The first finger's landing fixes the object and its base scale, the second one's
 * landing fixes the base distance, and later moves scale from those two.
 */
#include "game/menus/settings/PinchToZoom.h"

#include "engine/core/GameObject.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void PinchToZoom::pinchDetect() {
  const std::vector<eng::Touch>& touches = eng::DeviceInput::current().touches();
  if (touches.size() == 1 && touches[0].phase == eng::TouchPhase::Began) {
    const eng::Camera* camera = eng::Camera::main();
    eng::RaycastHit hit;
    // The raycast and the tag must both succeed; a miss keeps the earlier selection and its base
    // scale.
    if (camera && eng::Physics::raycast(camera->screenPointToRay({touches[0].position, 0}), hit) && hit.collider &&
        hit.collider->gameObject().compareTag("Selectable")) {
      selectedObject = &hit.collider->transform();
      initialScale = hit.collider->transform().localScale();
    }
    return;
  }
  if (touches.size() != 2) return;
  const eng::Touch& a = touches[0];
  const eng::Touch& b = touches[1];
  const float distance = glm::length(a.position - b.position);
  if (a.phase == eng::TouchPhase::Began || b.phase == eng::TouchPhase::Began) {
    // A landing only sets the base distance. A base of 0 is refused below, as it would be divided
    // by.
    initialDistance = distance;
  } else if ((a.phase == eng::TouchPhase::Moved || b.phase == eng::TouchPhase::Moved) && initialDistance > 0) {
    // From a base of 200 pixels and scale 1, a distance of 300 gives 1.5; 500 would give 2.5 and
    // is held at the default maxScale of 2.
    if (eng::Transform* selected = selectedObject.get())
      selected->setLocalScale(glm::clamp(initialScale * (distance / initialDistance), eng::Vec3(minScale), eng::Vec3(maxScale)));
  }
}
