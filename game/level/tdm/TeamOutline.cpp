/*
 * Picks the fill and mask materials for a soldier's outline on awake, then switches the effect on.
 */
#include "game/level/tdm/TeamOutline.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "game/core/deviceinfo.h"
#include "game/menus/LevelSelectionHandlerV2.h"

void TeamOutline::awake() {
  eng::Outline* outline = getComponent<eng::Outline>();
  if (!outline || deviceinfo::deviceLevel < 3) return;
  const char* fill = kFill;
  // Mode 2 tells the sides apart by tag; the other modes share the plain fill.
  if (LevelSelectionHandlerV2::modeSelected == 2) fill = compareTag("Player") ? kTeamMateFill : kEnemyFill;
  outline->fillMaterial = std::make_shared<eng::Material>(fill);
  outline->maskMaterial = std::make_shared<eng::Material>(kMask);
  outline->setEnabled(true);
}
