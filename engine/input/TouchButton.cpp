#include "engine/input/TouchButton.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"

namespace eng {
namespace {

ControlLayout layoutOf(const Transform& t) {
  const Vec3 p = t.localPosition();
  const Vec3 s = t.localScale();
  return {{p.x, p.y}, {s.x, s.y}};
}

}  // namespace

const std::string& TouchButton::controlName() const { return action.empty() ? name() : action; }

void TouchButton::awake() {
  world().system<TouchControls>().defineControl(controlName(), layoutOf(transform()), size);
}

void TouchButton::onEnable() { world().system<TouchControls>().setEnabled(controlName(), true); }

void TouchButton::onDisable() { world().system<TouchControls>().setEnabled(controlName(), false); }

void TouchButton::reinitialise() {
  TouchControls& kit = world().system<TouchControls>();
  kit.setLayout(controlName(), layoutOf(transform()));
  kit.reinitialise(controlName());
}

void TouchButton::reset() { world().system<TouchControls>().resetButton(controlName()); }

}  // namespace eng
