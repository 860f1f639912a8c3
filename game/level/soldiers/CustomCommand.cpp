/*
 * Runs a soldier's two scripted orders in sequence from one routine: wait, widen the noticing
 * distance, first order, wait, second order. Both orders go through carryOut and the follower
 * looked up at the beginning.
 */
#include "game/level/soldiers/CustomCommand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/entry/GamePlayTesting.h"
#include "game/level/soldiers/FormationFollower.h"
#include "game/level/soldiers/TargetScript.h"

namespace Marlowen {

namespace {

/// Compared with squared distances: 100 m.
constexpr float kNoticeAfterIntro = 10000.0f;

}  // namespace

CustomCommand::CustomCommand() { routine("CommandSequence", [this] { return CommandSequence(); }); }

void CustomCommand::start() { startRoutine(CommandSequence(), "CommandSequence"); }

eng::Routine CustomCommand::CommandSequence() {
  follower_ = getComponent<FormationFollower>();
  const GamePlayTesting* testing = GamePlayTesting::Instance.get();
  // The short wait needs both testMode and instantGamePlay; without a testing instance the full
  // waitForCutScene applies.
  co_await eng::waitSeconds(testing && testing->testMode && testing->instantGamePlay ? 0.5f : waitForCutScene);
  if (TargetScript* awareness = getComponent<TargetScript>()) awareness->maxDistToNoticeTarget = kNoticeAfterIntro;
  carryOut(whatToDo, suppressingPos.get());
  co_await eng::waitSeconds(delayBetween1stAnd2ndTask);
  carryOut(whatToDoNext, nextPosition.get());
}

// The position matters only for gotoPosition. Route orders read flankingRoute instead, so two in a
// row use the same route, and nothing matches neither branch.
void CustomCommand::carryOut(TacticalAction action, eng::Transform* position) {
  FormationFollower* follower = follower_.get();
  if (!follower) return;
  if (action == TacticalAction::followTheRoot) {
    if (const FlankingRoute* route = flankingRoute.get()) follower->Flank(route->GetRoute());
  } else if (action == TacticalAction::gotoPosition) {
    follower->Suppress(position);
  }
}

}  // namespace Marlowen
