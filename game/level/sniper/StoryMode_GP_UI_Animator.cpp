/*
 * Slides the briefing, failed and complete panels into view, slides the briefing out again and
 * switches game time between nearly stopped and normal for the pause. The tweens run unscaled, so
 * they still move while the time scale is close to zero, and they are linked to this object.
 * Pausing also blocks the hub's escape pause for a short real-time spell.
 */
#include "game/level/sniper/StoryMode_GP_UI_Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/level/hub/AccessibleObjectsHandler.h"

namespace {

void show(const StoryMode_GP_UI_Animator::Rect& r, bool on) {
  if (eng::RectTransform* rect = r.get()) rect->gameObject().setActive(on);
}

}  // namespace

StoryMode_GP_UI_Animator::StoryMode_GP_UI_Animator() {
  method("briefingPanelIN", [this] { briefingPanelIN(); });
  method("briefingPanelOut", [this] { briefingPanelOut(); });
  method("failedPanelIN", [this] { failedPanelIN(); });
  method("completePanelIN", [this] { completePanelIN(); });
  method("failedPanelOut", [this] { failedPanelOut(); });
  method("completePanelOut", [this] { completePanelOut(); });
  method("PauseAnimateIN", [this] { PauseAnimateIN(); });
  method("PauseAnimateOUT", [this] { PauseAnimateOUT(); });
}

void StoryMode_GP_UI_Animator::panelIn(const Rect& panel, const Rect& bg, const Rect& dialog,
                                       std::initializer_list<Rect> buttons) {
  show(panel, true);
  show(bg, true);
  eng::RectTransform* d = dialog.get();
  if (!d) return;
  // The completion callback runs after this call has returned, when the initializer list's storage
  // is gone, so it captures a copy. The dialog takes 0.1 s and the buttons then move together for
  // 0.3 s, which puts everything in place after about 0.4 s.
  std::vector<Rect> after(buttons);
  eng::tween::anchorPosX(*d, 0.0f, 0.1f).setUnscaled().setLink(gameObject()).onComplete([this, after] {
    for (const Rect& b : after)
      if (eng::RectTransform* button = b.get()) eng::tween::anchorPosX(*button, 0.0f, 0.3f).setUnscaled().setLink(gameObject());
  });
}

void StoryMode_GP_UI_Animator::briefingPanelIN() { panelIn(ObjectivePanel, ObjectiveBg, objectiveDialog, {ObjectiveOkButton}); }

void StoryMode_GP_UI_Animator::briefingPanelOut() {
  show(ObjectiveBg, false);
  eng::RectTransform* d = objectiveDialog.get();
  if (!d) return;
  eng::tween::anchorPosX(*d, kOffScreenX, 0.1f).setUnscaled().setLink(gameObject()).onComplete([this] {
    // The panel is hidden only once the dialog has left; the button is then parked off screen,
    // ready to slide in next time.
    show(ObjectivePanel, false);
    if (eng::RectTransform* ok = ObjectiveOkButton.get())
      eng::tween::anchorPosX(*ok, kOffScreenX, 0.3f).setUnscaled().setLink(gameObject());
  });
}

void StoryMode_GP_UI_Animator::failedPanelIN() {
  panelIn(failedPanel, failedBg, failedDialog, {failedRestartButton, failedMenuButton, failedNextButton});
}

void StoryMode_GP_UI_Animator::completePanelIN() {
  panelIn(completePanel, completeBg, completeDialog, {completeRestartButton, completeMenuButton, completeNextButton});
}

void StoryMode_GP_UI_Animator::PauseAnimateIN() {
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->canUseEscapePause = false;
  eng::Time::setTimeScale(0.0001f);
  startRoutine(allowPauseAgain(), "allowPauseAgain");
}

eng::Routine StoryMode_GP_UI_Animator::allowPauseAgain() {
  // Has to be real time: at a scale of 0.0001, 0.7 s of game time would last 7000 real seconds.
  co_await eng::waitRealSeconds(0.7f);
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->canUseEscapePause = true;
}

// Sets the scale to 1 whatever it was before the pause.
void StoryMode_GP_UI_Animator::PauseAnimateOUT() { eng::Time::setTimeScale(1.0f); }
