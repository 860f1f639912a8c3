#pragma once
// Shared pieces of the boss enemy templates: an inactive root and a target
// body with its hit box, model and damage steps.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace content::boss_parts {

// A target body on `o`: a box of `size` standing on the root, its model,
// and its damage steps (smoke, then the wreck).
template <class Target>
Target& targetBody(eng::World& w, eng::GameObject& o, const char* tag, eng::Vec3 size, int health) {
  o.tag = tag;
  eng::BoxCollider& box = o.addComponent<eng::BoxCollider>();
  box.setSize(size);
  box.setCenter({0, size.y * 0.5f, 0});
  o.addComponent<eng::MeshRenderer>().mesh = o.name;
  Target& target = o.addComponent<Target>();
  target.health = health;
  eng::GameObject& smoke = w.create("Damage Smoke", &o.transform());
  smoke.setActive(false);
  eng::GameObject& wreck = w.create("Wreck", &o.transform());
  wreck.setActive(false);
  target.damageStep1 = &smoke;
  target.damageStep2 = &wreck;
  return target;
}

inline eng::GameObject& root(eng::World& w, const char* name, eng::Vec3 at = eng::Vec3(0)) {
  eng::GameObject& o = w.create(name);
  o.setActive(false);
  o.transform().setPosition(at);
  return o;
}

}  // namespace content::boss_parts
