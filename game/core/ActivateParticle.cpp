/*
 * The constructor binds the name that start() passes to invoke(), so the delayed switch-on reaches
 * EnableParticle() only while the two strings match; an object without children stays as it is.
 */
#include "game/core/ActivateParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

ActivateParticle::ActivateParticle() { method("EnableParticle", [this] { EnableParticle(); }); }

void ActivateParticle::start() {
  if (auto* body = getComponent<eng::Rigidbody>()) body->addForce({0.0f, 50.0f, 200.0f}, eng::ForceMode::Force);
  invoke("EnableParticle", 1.0f);
  world().destroy(&gameObject(), 10.0f);
}

void ActivateParticle::EnableParticle() {
  if (eng::Transform* first = transform().child(0)) first->gameObject().setActive(true);
}
