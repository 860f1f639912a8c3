/*
 * Starts the typed briefing whenever the cut-scene object is switched on, and hides the manager's
 * objective panel when the briefing time is over.
 */
#include "game/level/sniper/PreGamePlayAnimationControler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/level/sniper/SniperModeManager.h"

PreGamePlayAnimationControler::PreGamePlayAnimationControler() {
  method("objectiveBreifingMethod", [this] { objectiveBreifingMethod(); });
  routine("objectiveBreifingCoroutine", [this] { return objectiveBreifingCoroutine(); });
}

void PreGamePlayAnimationControler::onEnable() { objectiveBreifingMethod(); }

void PreGamePlayAnimationControler::objectiveBreifingMethod() {
  startRoutine(objectiveBreifingCoroutine(), "objectiveBreifingCoroutine");
}

eng::Routine PreGamePlayAnimationControler::objectiveBreifingCoroutine() {
  // Run on the manager, so switching the cut-scene off does not cut the typing short.
  if (SniperModeManager* m = SniperModeManager::instance.get())
    m->startRoutine(m->enableTypeWriterCoroutine(breifingText), "enableTypeWriterCoroutine");
  co_await eng::waitSeconds(breifingTime);
  // Looked up again, as the manager may have gone during the wait.
  if (SniperModeManager* m = SniperModeManager::instance.get())
    if (eng::GameObject* panel = m->objectiveCompletePanel.get()) panel->setActive(false);
}
