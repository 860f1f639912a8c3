/*
 * Passes engage and disengage calls, made directly or by method name, to both the soldier's brain
 * and its animation.
 */
#include "game/level/soldiers/CustomSearchingVisuals.h"

#include "engine/core/Transform.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"

namespace Marlowen {

CustomSearchingVisuals::CustomSearchingVisuals() {
  method("engage", [this] { engage(); });
  method("disengage", [this] { disengage(); });
}

// The two handles are checked separately, so a missing brain does not stop the animation change,
// nor the reverse.
void CustomSearchingVisuals::engage() {
  if (BaseScript* brain = baseScript.get()) brain->StartEngage();
  if (AnimationScript* anim = animationScript.get()) anim->SetEngaging();
}

void CustomSearchingVisuals::disengage() {
  if (BaseScript* brain = baseScript.get()) brain->EndEngage();
  if (AnimationScript* anim = animationScript.get()) anim->SetDisengage();
}

}  // namespace Marlowen
