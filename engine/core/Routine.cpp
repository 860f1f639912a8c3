/*
 * Factories for the awaiters a routine can co_await. They only fill in a Wait; awaiting stores it
 * in the coroutine's promise, where the scheduler reads it once the routine has suspended and
 * turns any seconds into a deadline.
 */
#include "engine/core/Routine.h"

namespace eng {

WaitAwaiter waitSeconds(float seconds) { return {Wait{Wait::Kind::GameSeconds, seconds, {}, 0}}; }
WaitAwaiter waitRealSeconds(float seconds) { return {Wait{Wait::Kind::RealSeconds, seconds, {}, 0}}; }
WaitAwaiter nextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}, 0}}; }
WaitAwaiter nextFixedStep() { return {Wait{Wait::Kind::FixedStep, 0, {}, 0}}; }
WaitAwaiter endOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}, 0}}; }
WaitAwaiter waitUntil(std::function<bool()> predicate) {
  return {Wait{Wait::Kind::Until, 0, std::move(predicate), 0}};
}
WaitAwaiter waitWhile(std::function<bool()> predicate) {
  return {Wait{Wait::Kind::While, 0, std::move(predicate), 0}};
}
WaitAwaiter waitFor(RoutineHandle routine) { return {Wait{Wait::Kind::Routine, 0, {}, routine.id}}; }

}  // namespace eng
