/*
 * Maps a soldier state to a trigger name through a table indexed by the enum's value, and sets
 * that trigger on the animator if one is attached. Callers with a state go through AnimationState,
 * which records it first; callers with a name go straight to AnimatorStateHandler, which leaves
 * aIState as it was.
 */
#include "game/boss/soldiers/AnimationManager.h"

#include <array>

#include "engine/anim/Animator.h"

namespace {
// Position is the key: entry 6 serves AIState::Reload because that enumerator is 6, so a new state
// needs its trigger at the matching index.
constexpr std::array<std::string_view, 12> kTriggers = {"Run",         "Aim",     "flying", "TakeCover",
                                                        "BodyHit",     "Death",   "Reload", "Standorjump",
                                                        "Idlesit",     "Down",    "BlastEffect", "BRun"};
}  // namespace

AnimationManager::AnimationManager() {
  method("AnimatorStateHandler", [this](const eng::Arg& a) { AnimatorStateHandler(eng::argString(a)); });
}

std::string_view AnimationManager::triggerOf(AIState state) {
  // A negative value becomes a huge size_t here, so the single upper-bound check rejects it as
  // well.
  const auto i = static_cast<size_t>(state);
  return i < kTriggers.size() ? kTriggers[i] : std::string_view{};
}

void AnimationManager::AnimationState(AIState state) {
  aIState = state;
  const std::string_view trigger = triggerOf(state);
  if (!trigger.empty()) AnimatorStateHandler(trigger);
}

void AnimationManager::AnimatorStateHandler(std::string_view name) {
  if (eng::Animator* a = playerAnimator.get()) a->setTrigger(name);
}
