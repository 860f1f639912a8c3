/*
 * Flies a camera from mouse and keyboard input. The view angles are kept as two numbers, seeded
 * from the starting rotation and changed while the mouse button is held, and each frame's movement
 * follows the resulting direction.
 */
#include "game/level/soldiers/MoveCameraScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/ui/ImGuiHud.h"

namespace Marlowen {

void MoveCameraScript::start() {
  origPos = transform().position();
  origRot = transform().rotation();
  // Seeding the angles from the scene's rotation lets the first drag continue from the current
  // view instead of jumping.
  const eng::Vec3 e = eng::math::eulerAngles(origRot);
  xRotation = e.x;
  yRotation = e.y;
  world().system<eng::ImGuiHud>().add(*this, [this](eng::ImGuiHud& hud) {
    if (showControls) hud.label({10, 10, 420, 20}, kHint);
  });
}

void MoveCameraScript::update() {
  const eng::DeviceInput& in = eng::DeviceInput::current();
  if (in.keyDown("r")) {
    world().loadScene(world().activeScene().buildIndex);
    return;
  }
  if (in.mouseButton(1)) {
    yRotation += in.axis("Mouse X") * rotateSpeed;
    // Stopping at 89 degrees keeps the view from tipping over the vertical. Roll is set to 0 on
    // the next line, so the horizon stays level.
    xRotation = eng::math::clamp(xRotation - in.axis("Mouse Y") * rotateSpeed, -89.0f, 89.0f);
    transform().setRotation(eng::math::euler(xRotation, yRotation, 0.0f));
  }
  currentSpeed = in.key("left shift") ? moveSpeedFast : moveSpeedSlow;
  const float rise = (in.key("e") ? 1.0f : 0.0f) - (in.key("q") ? 1.0f : 0.0f);
  // Read after the rotation, so movement uses this frame's facing. Rising and sinking follow the
  // world's up axis however the camera is tilted, and holding both keys cancels out.
  const eng::Vec3 move = transform().forward() * in.axis("Vertical") + transform().right() * in.axis("Horizontal") +
                         eng::kUp * rise;
  transform().setPosition(transform().position() + move * (currentSpeed * eng::Time::deltaTime()));
}

}  // namespace Marlowen
