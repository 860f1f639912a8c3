#pragma once
// The sliding panels of the sniper scene: the briefing panel, the complete
// and failed panels and the pause. Every tween runs on unscaled time, so the
// panels move while the game is paused.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
}

class StoryMode_GP_UI_Animator : public eng::Behaviour {
 public:
  using Rect = eng::Handle<eng::RectTransform>;
  Rect ObjectivePanel, ObjectiveBg, objectiveDialog, ObjectiveOkButton;
  Rect completePanel, completeBg, completeDialog, completeRestartButton, completeMenuButton, completeNextButton;
  Rect failedPanel, failedBg, failedDialog, failedRestartButton, failedMenuButton, failedNextButton;
  /// Where a dialog rests off screen.
  static constexpr float kOffScreenX = 960.0f;

  StoryMode_GP_UI_Animator();
  void briefingPanelIN();
  void briefingPanelOut();
  void failedPanelIN();
  void completePanelIN();
  void failedPanelOut() {}
  void completePanelOut() {}
  void PauseAnimateIN();
  void PauseAnimateOUT();

 private:
  void panelIn(const Rect& panel, const Rect& bg, const Rect& dialog, std::initializer_list<Rect> buttons);
  eng::Routine allowPauseAgain();
};
