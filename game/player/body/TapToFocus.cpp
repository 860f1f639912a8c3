/*
 * Turns the player's view to a target when the HUD button is used. Starting the component moves
 * the button under the gameplay panel; focusObject then runs focusTurn, which disables the mouse
 * look, lets TapToFocusLookAt rotate the same object, and hands the view back. The static
 * settingFocus is shared by all instances, so one running turn blocks every other request.
 */
#include "game/player/body/TapToFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/AdsAdopter.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/SmoothMouseLook.h"

using namespace eng;

TapToFocus::TapToFocus() { method("focusObject", [this] { focusObject(); }); }

void TapToFocus::start() {
  const AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  const CanvasGroup* panel = hub ? hub->uIPanels.gameplayUIPanel.get() : nullptr;
  Transform* b = button.get();
  if (!panel || !b) return;
  Transform* first = panel->transform().child(0);
  Transform* grandchild = first ? first->child(0) : nullptr;
  if (!grandchild) return;
  b->setParent(grandchild, true);
  // Set after the re-parenting, because local scale is relative to the new parent.
  b->setLocalScale(kOne);
}

void TapToFocus::focusObject() {
  if (settingFocus) return;
  stopRoutine(turn_);
  turn_ = startRoutine(focusTurn());
}

Routine TapToFocus::focusTurn() {
  settingFocus = true;
  AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get();
  SmoothMouseLook* look = hub ? hub->smoothCamComponent.get() : nullptr;
  if (!look) {
    settingFocus = false;
    co_return;
  }
  look->setEnabled(false);
  // Handles, not raw pointers, are carried across the wait, since either component may be gone
  // when the routine resumes.
  Handle<SmoothMouseLook> lookHandle = look;
  TapToFocusLookAt* turner = look->getComponent<TapToFocusLookAt>();
  if (turner) {
    if (const Transform* to = target.get()) {
      const Vec3 dir = to->position() - look->transform().position();
      // A target at the look's own position gives no direction, so the earlier targetRotation
      // stays.
      if (math::magnitude(dir) > math::kEpsilon) turner->targetRotation = math::lookRotation(dir);
    }
    turner->setEnabled(true);
  }
  Handle<TapToFocusLookAt> turnerHandle = turner;
  co_await waitSeconds(1.5f);
  if (TapToFocusLookAt* t = turnerHandle.get()) t->setEnabled(false);
  if (SmoothMouseLook* l = lookHandle.get()) {
    // The reached heading becomes the base before the accumulated angles are zeroed; otherwise the
    // look would resume from its old heading and the view would jump.
    l->originalRotation = l->transform().localRotation();
    l->resetValuesExceptOriginalRotation();
  }
  Log::info("taptofocusCoroutineEnd");
  settingFocus = false;
  if (SmoothMouseLook* l = lookHandle.get()) l->setEnabled(true);
}

void TapToFocusLookAt::update() {
  if (AdsAdopter::adDisplaying) return;
  Transform& t = transform();
  // The step is capped per frame: at 200 degrees per second a 0.02 s frame turns at most 4
  // degrees, and 1.5 s allows 300, enough for any turn.
  t.setRotation(math::rotateTowards(t.rotation(), targetRotation, lookSpeed * Time::deltaTime()));
}
