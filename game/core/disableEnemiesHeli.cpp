/*
 * Deactivates the entering collider's whole object, whatever its tag.
 */
#include "game/core/disableEnemiesHeli.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void disableEnemiesHeli::onTriggerEnter(eng::Collider& other) { other.gameObject().setActive(false); }
