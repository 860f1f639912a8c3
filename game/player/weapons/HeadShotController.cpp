/*
 * Groups headshot kills into streaks by restarting a timer on each kill. When the timer runs out
 * undisturbed, the streak is judged and its count goes to a separate routine that shows the medal,
 * so a new kill can cancel the timer but not a medal already on its way.
 */
#include "game/player/weapons/HeadShotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

using namespace eng;

HeadShotController::HeadShotController() { method("headShotEvent", [this] { headShotEvent(); }); }

void HeadShotController::headShotEvent() {
  stopRoutine(headShotsCorotineRef);
  headShotsCount += 1;
  // With a 0.2 s cutoff, kills at 0, 0.15 and 0.3 s end one streak of three at 0.5 s.
  headShotsCorotineRef = startRoutine(streakMonitor());
}

Routine HeadShotController::streakMonitor() {
  co_await waitSeconds(cutOffDelay);
  if (headShotsCount > 1) startRoutine(showMedal(headShotsCount));
  // The medal routine received its own copy of the count, so the reset cannot change its sprite.
  headShotsCount = 0;
}

Routine HeadShotController::showMedal(int count) {
  co_await waitSeconds(1.0f);
  if (Image* image = headShotCountImage.get()) image->sprite = count == 2 ? headShotCount2Sprite : headShotCount3Sprite;
  if (count == 2)
    Log::info("%%%% 2 head shots %%%%%%");
  else if (count == 3)
    Log::info("%%%% 3 head shots %%%%%%");
  else
    Log::info("%%%% 4 head shots %%%%%%");
  if (GameObject* medal = headShotMadel.get()) medal->setActive(true);
  co_await waitSeconds(2.0f);
  // A second streak's medal that is still showing goes with this one.
  if (GameObject* medal = headShotMadel.get()) medal->setActive(false);
}
