#include "engine/input/TouchButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace eng {
namespace {

// The kit's layouts are screen units: a control on a canvas is where its
// rectangle is drawn, not at its anchored position taken as a screen point
// (a finger on the drawn button would miss it).
ControlLayout layoutOf(const Transform& t) {
  const Vec3 s = t.localScale();
  if (const RectTransform* rect = t.gameObject().getComponent<RectTransform>())
    if (const std::optional<Vec2> centre = ui::screenCentre(*rect)) return {*centre, {s.x, s.y}};
  const Vec3 p = t.localPosition();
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
