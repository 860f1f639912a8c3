/*
 * Builds both projections from one aspect and one pair of clip planes at start, then hands the
 * chosen one to the blender on each switch.
 */
#include "game/player/weapons/PerspectiveSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/player/weapons/MatrixBlender.h"

using namespace eng;

Mat4 PerspectiveSwitcher::orthoOfSize(float size) const {
  // Size is a half height: 0.28 at aspect 2 spans -0.56 to 0.56 across.
  return Camera::ortho(-size * aspect, size * aspect, -size, size, near, far);
}

void PerspectiveSwitcher::start() {
  aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  ortho = orthoOfSize(orthographicSize);
  perspective = Camera::perspective(fov, aspect, near, far);
  if (Camera* cam = getComponent<Camera>()) cam->setProjectionMatrix(ortho);
  orthoOn = true;
  blender = getComponent<MatrixBlender>();
}

void PerspectiveSwitcher::perspectiveOn(bool onOff, float orthoSize) {
  // Recorded even when no blender is found and the projection stays put.
  orthoOn = !onOff;
  MatrixBlender* b = blender.get();
  if (!b) return;
  if (onOff) {
    b->BlendToMatrix(perspective, timeToSwitch);
  } else {
    ortho = orthoOfSize(orthoSize);
    b->BlendToMatrix(ortho, timeToSwitch);
  }
}
