/*
 * Turns scene objects every frame or changes their parent at the moment a script is switched on;
 * an unset look target leaves the rotation as it was.
 */
#include "game/boss/props/SceneScripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void tiremove::update() {
  // Scaled by frame time: a Speed of 90 turns 1.8 degrees in a 0.02 s frame.
  const float step = Speed * eng::Time::deltaTime();
  if (rotateY) transform().rotate({0.0f, step, 0.0f});
  if (rotateX) transform().rotate({step, 0.0f, 0.0f});
  if (rotateZ) transform().rotate({0.0f, 0.0f, step});
}

void lookAt::update() {
  if (const eng::Transform* t = Enemy_Wapon.get()) transform().lookAt(t->position());
}

void HealthBar::update() {
  if (const eng::Transform* t = cam.get()) transform().lookAt(t->position());
}

void detachParant::onEnable() { transform().setParent(nullptr); }

void RemoveParant::onEnable() {
  eng::Transform* parent = transform().parent();
  if (!parent) return;
  EmptyObj = &parent->gameObject();
  // Detach first: destroying a parent takes its children with it.
  transform().setParent(nullptr);
  world().destroy(&parent->gameObject());
}
