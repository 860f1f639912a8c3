/*
 * Draws a spawn point as the soldier's goal on awake, and on request starts the sprint after a
 * delay.
 */
#include "game/level/soldiers/CustomAttack.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/level/soldiers/BaseScript.h"

namespace Marlowen {

CustomAttack::CustomAttack() { routine("startSprinting", [this] { return startSprinting(); }); }

void CustomAttack::awake() {
  if (!bs) bs = getComponent<BaseScript>();
  if (!animS) animS = getComponent<AnimationScript>();
  // The index is static, so each awake overwrites it for all instances; a key transform assigned
  // earlier is not changed here.
  targetIndex = eng::Random::range(0, 4);
  if (BaseScript* brain = bs.get()) {
    // With three spawn points, a draw of 3 only logs a warning and leaves the key transform alone.
    if (targetIndex < static_cast<int>(spawnPoints.size()))
      brain->keyTransform = spawnPoints[static_cast<size_t>(targetIndex)];
    else
      eng::Log::warning("custom attack: no spawn point " + std::to_string(targetIndex));
  }
  eng::Log::info("awake of custom attack");
}

eng::Routine CustomAttack::startSprinting() {
  co_await eng::waitSeconds(3.0f);
  if (BaseScript* brain = bs.get()) brain->SetSprintSpeed();
  if (AnimationScript* anim = animS.get()) anim->StartSprinting();
}

}  // namespace Marlowen
