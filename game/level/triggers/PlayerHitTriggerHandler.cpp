/*
 * Sorts what the player touches by object name or tag and passes the outcome to the hub or the
 * characters. Pickups arrive by trigger or by collision, and both ways end in takePickup.
 */
#include "game/level/triggers/PlayerHitTriggerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/npc/AI.h"

void PlayerHitTriggerHandler::onEnable() {
  accessibleObjectsHandler = world().findObjectOfType<AccessibleObjectsHandler>();
}

void PlayerHitTriggerHandler::takePickup(eng::Collider& touched) {
  // The collider goes off first, so one pickup is not taken again by a further touch.
  touched.setEnabled(false);
  touched.transform().root().gameObject().setActive(false);
  if (AccessibleObjectsHandler* hub = accessibleObjectsHandler.get()) hub->PickupHandler(touched.gameObject().name);
}

void PlayerHitTriggerHandler::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.name == "LevelCompleted_Trigger") {
    // Hiding the trigger object keeps a second entry from starting the sequence again.
    o.setActive(false);
    if (AccessibleObjectsHandler* hub = accessibleObjectsHandler.get())
      startRoutine(hub->preCompleteCoroutine(), "preCompleteCoroutine");
  }
  if (o.name == "AIAlert_Trigger") {
    other.setEnabled(false);
    // Reaches only the characters found at this moment; the trigger is already off for later ones.
    for (AI* character : world().findObjectsOfType<AI>()) character->huntPlayer = true;
  }
  if (o.compareTag("Pickup")) takePickup(other);
}

void PlayerHitTriggerHandler::onCollisionEnter(const eng::Collision& collision) {
  if (eng::Collider* c = collision.collider; c && c->gameObject().compareTag("Pickup")) takePickup(*c);
}
