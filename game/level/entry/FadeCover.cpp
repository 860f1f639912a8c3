/*
 * Runs the whole fade as one routine begun in start(). Without an animator it ends before the
 * wait, so the far-clip step is skipped too.
 */
#include "game/level/entry/FadeCover.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/level/entry/LevelStartActionCam.h"

void FadeCover::start() { startRoutine(fadeSequence(), "fadeSequence"); }

eng::Routine FadeCover::fadeSequence() {
  if (!fadeAnimator) co_return;
  fadeAnimator->gameObject().setActive(true);
  if (fadeIn) fadeAnimator->setTrigger("fadeOut");
  co_await eng::waitSeconds(timeBetweenFadeInFadeOut);
  // The handle is read again because the animator may have gone during the wait.
  if (eng::Animator* fade = fadeAnimator.get()) {
    if (disableFadePanelOnfinish)
      fade->gameObject().setActive(false);
    else if (fadeOut)
      fade->setTrigger("fadeIn");
  }
  if (!donotPerformPostFadeTasks) LevelStartActionCam::applyFarClip();
}
