/*
 * Places a steering target on numbered waypoints, moved by the touches of one bot. The start cuts
 * that bot's name out of the tracker's own, and each trigger that matches it runs the hop.
 */
#include "game/race/AICarTrack.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

void AICarTrack::moveToPoint() {
  Point = world().find("Point" + std::to_string(CurrentPoint));
  if (const eng::GameObject* p = Point.get()) transform().setPosition(p->transform().position());
  else eng::Log::warning("race: " + gameObject().name + " finds no Point" + std::to_string(CurrentPoint));
}

void AICarTrack::start() {
  CurrentPoint = 1;
  moveToPoint();
  const std::string& name = gameObject().name;
  // Dropping 7 characters leaves 6 or 7, the lengths of "AICar3" and "AICar12".
  if (name.size() == 13) AICarName = name.substr(7);
  else if (name.size() == 14) AICarName = name.substr(7);
}

void AICarTrack::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().name != AICarName) return;
  startRoutine(hop(), "hop");
}

eng::Routine AICarTrack::hop() {
  moveToPoint();
  eng::BoxCollider* box = getComponent<eng::BoxCollider>();
  // The box stays off for 0.1 s after the move, so the bot can't set off another hop at once.
  if (box) box->setEnabled(false);
  ++CurrentPoint;
  if (!world().find("Point" + std::to_string(CurrentPoint))) CurrentPoint = 1;
  co_await eng::waitSeconds(0.1f);
  if (eng::BoxCollider* b = getComponent<eng::BoxCollider>()) b->setEnabled(true);
}
