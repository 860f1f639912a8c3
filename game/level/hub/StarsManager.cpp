/*
 * Reveals a result panel's stars through a timed routine, reached by name or through Instance,
 * which awake() points at the newest manager.
 */
#include "game/level/hub/StarsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

constexpr float kStarGap = 0.5f;

void show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

StarsManager::StarsManager() {
  routine("stars", [this](const eng::Arg& a) { return stars(eng::argInt(a)); });
}

void StarsManager::awake() {
  // A new panel's manager replaces the one before it.
  if (StarsManager* previous = Instance.get(); previous && previous != this) world().destroy(previous);
  Instance = this;
}

eng::Routine StarsManager::stars(int stars) {
  // All three go off first, so a panel shown before starts empty and a lower count leaves no old
  // star on.
  show(star1, false);
  show(star2, false);
  show(star3, false);
  show(star1, true);
  if (stars == 1) co_return;
  co_await eng::waitRealSeconds(kStarGap);
  show(star2, true);
  if (stars == 2) co_return;
  co_await eng::waitRealSeconds(kStarGap);
  show(star3, true);
}
