#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {

namespace {

/// Rank of a candidate: clickable now, then merely shown, then anything.
int rank(const Selectable& s) {
  switch (s.clickStatus()) {
    case ClickStatus::Clicked: return 0;
    case ClickStatus::NotInteractable: return 1;
    default: return 2;
  }
}

template <class T>
T* best(World& world, std::string_view name) {
  T* found = nullptr;
  int foundRank = 3;
  for (T* candidate : world.findObjectsOfType<T>(true)) {
    if (candidate->gameObject().name != name || candidate->gameObject().isDestroying()) continue;
    const int r = rank(*candidate);
    if (r < foundRank) {
      found = candidate;
      foundRank = r;
    }
  }
  return found;
}

}  // namespace

Button* findButton(World& world, std::string_view name) { return best<Button>(world, name); }

Selectable* findClickable(World& world, std::string_view name) {
  Button* button = best<Button>(world, name);
  Toggle* toggle = best<Toggle>(world, name);
  if (!button) return toggle;
  if (!toggle) return button;
  return rank(*toggle) < rank(*button) ? static_cast<Selectable*>(toggle) : button;
}

ClickStatus clickByName(World& world, std::string_view name) {
  Selectable* target = findClickable(world, name);
  return target ? target->click() : ClickStatus::NotFound;
}

}  // namespace eng::ui
