/*
 * Hides a waypoint's marker at start, if it has a renderer.
 */
#include "game/boss/vehicles/Circuit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void Waypoint::start() {
  if (eng::Renderer* r = getComponent<eng::Renderer>()) r->setEnabled(false);
}
