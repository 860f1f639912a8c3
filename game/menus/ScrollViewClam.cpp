#include "game/menus/ScrollViewClam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/LevelSelectionHandlerV2.h"

void ScrollViewClam::lateUpdate() {
  if (LevelSelectionHandlerV2::modeSelected != 3) return;
  if (!rt) rt = gameObject().getComponent<eng::RectTransform>();
  eng::RectTransform* r = rt.get();
  if (!r) return;
  eng::Vec3 p = r->transform().localPosition();
  // A scene with its bounds the wrong way round still gets one clean range.
  localX = std::clamp(p.x, std::min(minX, maxX), std::max(minX, maxX));
  p.x = localX;
  r->transform().setLocalPosition(p);
}
