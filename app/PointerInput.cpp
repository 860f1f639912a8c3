#include "app/PointerInput.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// Where each scripted finger was put last, so that an up lands where the
// script says. A world's own, as fingers do not outlive their world.
struct ScriptedFingers final : eng::System {
  explicit ScriptedFingers(eng::World&) {}
  std::map<int, eng::Vec2> at;
};

}  // namespace

void touchScreen(eng::World& world, TouchStep step, int id, eng::Vec2 position) {
  auto& device = world.system<eng::DeviceInput>();
  auto& ui = world.system<eng::UiSystem>();
  auto& at = world.system<ScriptedFingers>().at;
  // A finger that lands on no UI, or on UI without a handler, is an ordinary
  // touch: the statuses are not failures.
  switch (step) {
    case TouchStep::Down:
      device.touchDown(id, position);
      (void)ui.pointerDown(id, position);
      at[id] = position;
      break;
    case TouchStep::Move:
      device.touchMove(id, position);
      (void)ui.pointerMove(id, position);
      at[id] = position;
      break;
    case TouchStep::Up:
      if (auto it = at.find(id); it != at.end() && it->second != position) device.touchMove(id, position);
      device.touchUp(id);
      (void)ui.pointerUp(id, position);
      at.erase(id);
      break;
  }
}

std::string dragObject(eng::World& world, std::string_view name, eng::Vec2 delta) {
  const eng::PointerStatus status = eng::ui::dragByName(world, name, delta);
  if (status == eng::PointerStatus::Delivered) return {};
  return fmt::format("the drag of {} went nowhere: {}", eng::quoteText(name), eng::toString(status));
}

}  // namespace app
