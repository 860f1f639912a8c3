#include "app/PointerInput.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"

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
  auto& at = world.system<ScriptedFingers>().at;
  switch (step) {
    case TouchStep::Down:
      device.touchDown(id, position);
      at[id] = position;
      break;
    case TouchStep::Move:
      device.touchMove(id, position);
      at[id] = position;
      break;
    case TouchStep::Up:
      if (auto it = at.find(id); it != at.end() && it->second != position) device.touchMove(id, position);
      device.touchUp(id);
      at.erase(id);
      break;
  }
}

std::string dragObject(eng::World& world, std::string_view name, eng::Vec2 delta) {
  eng::RectTransform* target = nullptr;
  for (eng::RectTransform* r : world.findObjectsOfType<eng::RectTransform>()) {
    if (r->gameObject().name == name) {
      target = r;
      break;
    }
  }
  if (!target) return fmt::format("no shown UI object named {}", eng::quoteText(name));
  const auto corners = target->worldCorners();
  const eng::Vec2 from{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  touchScreen(world, TouchStep::Down, kDragFinger, from);
  touchScreen(world, TouchStep::Move, kDragFinger, from + delta);
  touchScreen(world, TouchStep::Up, kDragFinger, from + delta);
  return {};
}

}  // namespace app
