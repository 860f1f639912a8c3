/*
 * Deals blast damage once, in start(), and pushes loose bodies a frame later. Colliders in reach
 * are gathered first, then tested for cover and damaged one by one, while the rigidbodies among
 * them are collected for Push(). The object outlives the blast by explosionTime, which leaves
 * Push() time to run.
 */
#include "game/level/soldiers/ExplosionScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/soldiers/Sight.h"
#include "game/player/body/FPSPlayer.h"

namespace Marlowen {

float ExplosionScript::DamageAt(float distance) const {
  // The radius test also prevents a division by zero. With damage 200 and radius 5, a distance of
  // 2 gives 200 * 0.6 = 120.
  if (!scaleDamageByDistance || explosionRadius <= 0.0f) return damage;
  // Full at the centre, none at the radius.
  return damage * std::clamp(1.0f - distance / explosionRadius, 0.0f, 1.0f);
}

void ExplosionScript::start() {
  const eng::Vec3 centre = transform().position();
  // Handles are kept because damaging one collider may destroy another that is still waiting its
  // turn.
  std::vector<eng::Handle<eng::Collider>> inReach;
  for (eng::Collider* c : eng::Physics::overlapSphere(centre, explosionRadius, layerMask,
                                                      eng::QueryTriggerInteraction::Ignore))
    inReach.emplace_back(c);
  std::vector<eng::Handle<eng::Rigidbody>> bodies;
  std::vector<const FPSPlayer*> playersHurt;
  for (const eng::Handle<eng::Collider>& h : inReach) {
    eng::Collider* c = h.get();
    if (!c) continue;
    const eng::Vec3 at = c->transform().position();
    if (sight::blocked(centre, at, layerMask, {&c->transform()})) continue;
    const float amount = DamageAt(eng::math::distance(centre, at));
    eng::GameObject& o = c->gameObject();
    if (FPSPlayer* player = o.getComponentInParent<FPSPlayer>()) {
      // A player can own several colliders, so those already hurt are remembered and ApplyDamage
      // runs once for each player.
      if (std::find(playersHurt.begin(), playersHurt.end(), player) == playersHurt.end()) {
        playersHurt.push_back(player);
        player->ApplyDamage(damage, nullptr, false);
      }
    }
    o.sendMessage(shouldDoSingleHitboxDamage ? "SingleHitBoxDamage" : damageMethodName, amount,
                  eng::SendOptions::DontRequireReceiver);
    if (eng::Rigidbody* body = o.getComponent<eng::Rigidbody>()) bodies.emplace_back(body);
  }
  startRoutine(Push(std::move(bodies)), "Push");
  world().destroy(&gameObject(), explosionTime);
}

eng::Routine ExplosionScript::Push(std::vector<eng::Handle<eng::Rigidbody>> bodies) {
  // Bodies destroyed during this frame come back null from their handles and are skipped.
  co_await eng::nextFrame();
  const eng::Vec3 centre = transform().position();
  for (const eng::Handle<eng::Rigidbody>& h : bodies)
    if (eng::Rigidbody* body = h.get()) body->addExplosionForce(explosionPower, centre, explosionRadius, upwardsPower);
}

}  // namespace Marlowen
