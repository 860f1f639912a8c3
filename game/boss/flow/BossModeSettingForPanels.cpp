/*
 * Adapts one row of a shared panel each time the row is enabled, and leaves it untouched when no
 * boss organiser exists.
 */
#include "game/boss/flow/BossModeSettingForPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/boss/flow/BossModeOrganizer.h"

void BossModeSettingForPanels::onEnable() {
  if (!BossModeOrganizer::instance) return;
  if (isHeadShotContent) {
    gameObject().setActive(false);
  } else if (isLevelRewardContent || totalCashContent) {
    eng::Vec3 p = transform().localPosition();
    // The height is set outright, not added to, so showing the panel again does not shift the row
    // further.
    p.y = isLevelRewardContent ? -118.16f : 112.0f;
    transform().setLocalPosition(p);
  } else if (doubleRewardButton) {
    if (eng::RectTransform* rect = getComponent<eng::RectTransform>()) {
      eng::Vec2 p = rect->anchoredPosition();
      p.y = 120.0f;
      rect->setAnchoredPosition(p);
    }
  }
}
