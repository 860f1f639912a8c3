/*
 * Raises the scene's event at once or after a routine's wait, with its calls also registered by
 * name.
 */
#include "game/core/EventHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

EventHolder::EventHolder() {
  method("doIt", [this] { doIt(); });
  method("doItAterDelay", [this] { doItAterDelay(); });
  method("destroyIt", [this](const eng::Arg& a) { destroyIt(eng::argFloat(a)); });
}

void EventHolder::doIt() { whatToDo.invoke(); }

// An earlier wait is not stopped, so two calls raise the event twice.
void EventHolder::doItAterDelay() { startRoutine(raiseAfter(delay), "raiseAfter"); }

void EventHolder::destroyIt(float time) { world().destroy(&gameObject(), time); }

eng::Routine EventHolder::raiseAfter(float seconds) {
  co_await eng::waitSeconds(seconds);
  doIt();
}
