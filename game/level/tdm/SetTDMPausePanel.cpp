/*
 * Rearranges the pause menu's buttons on enabling, when the mode number is 2, and skips whichever
 * buttons are unset.
 */
#include "game/level/tdm/SetTDMPausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/LevelSelectionHandlerV2.h"

void SetTDMPausePanel::onEnable() {
  if (LevelSelectionHandlerV2::modeSelected != 2) return;
  eng::GameObject* restart = restartBtn.get();
  eng::GameObject* resume = resumeBtn.get();
  if (restart) restart->setActive(false);
  if (resume) resume->setActive(false);
  if (eng::GameObject* home = homeBtn.get()) {
    // The restart button itself stays put, so each enabling gives the same layout. A local
    // position carries over exactly only if both buttons share a parent.
    if (restart) home->transform().setLocalPosition(restart->transform().localPosition());
    if (!quitBtnSprite.empty())
      if (eng::Image* image = home->getComponent<eng::Image>()) image->sprite = quitBtnSprite;
  }
  if (eng::GameObject* customize = customizeUIBtn.get(); customize && resume)
    customize->transform().setLocalPosition(resume->transform().localPosition());
}
