/*
 * Tweens the crosshair arms to mirrored distances from the centre, with both public calls going
 * through spreadTo.
 */
#include "game/player/body/CrossHairAnimator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kSpreadTime = 0.2f;
}

void CrossHairAnimator::AnimateIN() { spreadTo(55.0f); }

void CrossHairAnimator::AnimateOUT() { spreadTo(33.0f); }

// Left and down take the negative side, so 55 puts them at -55 and their opposites at 55. An unset
// arm is skipped.
void CrossHairAnimator::spreadTo(float d) {
  if (eng::RectTransform* r = left.get()) eng::tween::anchorPosX(*r, -d, kSpreadTime);
  if (eng::RectTransform* r = right.get()) eng::tween::anchorPosX(*r, d, kSpreadTime);
  if (eng::RectTransform* r = up.get()) eng::tween::anchorPosY(*r, d, kSpreadTime);
  if (eng::RectTransform* r = down.get()) eng::tween::anchorPosY(*r, -d, kSpreadTime);
}
