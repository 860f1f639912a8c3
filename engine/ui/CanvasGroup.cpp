/*
 * Combines the settings of nested canvas groups by walking from an object towards the root. The
 * three static queries share that walk and differ only in what they gather; with no enabled group
 * they give true, true and 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {

/// Calls `visit` for each enabled group from `object` upwards until one
/// ignores its parents or `visit` returns false.
template <class Fn>
void walkGroups(const GameObject& object, Fn visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!visit(*g)) return;
      // Stops only after this object's remaining groups have been visited.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::setAlpha(float a) { alpha_ = math::clamp01(a); }

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  bool allowed = true;
  // The assignment is also the return value, so the first refusing group both ends the walk and
  // decides the answer.
  walkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::blocksTaps(const GameObject& object) {
  bool blocks = true;
  walkGroups(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

float CanvasGroup::effectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  walkGroups(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

}  // namespace eng
