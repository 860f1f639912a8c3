/*
 * Reuses spawned objects instead of creating new ones. The manager looks for an inactive object
 * made from the same template and creates one only if there is none; OnSpawn then resets and
 * activates it. A timed return, or a call by name, sends it through Destroying, which hides and
 * deactivates it so that the manager can hand it out again. Prefab and Active are what the manager
 * matches on, so both must be kept true to the object's state.
 */
#include "game/boss/weapons/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

using namespace eng;

namespace OstrevaneWeaponSystemTank {

ObjectPool1::ObjectPool1() {
  method("OnDestroyed", [this] { OnDestroyed(); });
  method("Destroying", [this] { Destroying(); });
}

void ObjectPool1::awake() {
  Transform& t = transform();
  positionTemp = t.position();
  rotationTemp = t.rotation();
  scaleTemp = t.localScale();
  rigidBody = getComponent<Rigidbody>();
  lineRenderer = getComponent<LineRenderer>();
  trailRenderer = getComponent<TrailRenderer>();
  // Kept because the trail's time is later set to zero or negative, and each spawn needs the
  // original back.
  if (TrailRenderer* trail = trailRenderer.get()) trailTemp = trail->time;
}

void ObjectPool1::onEnable() {
  if (LifeTime > 0) SetDestroy(LifeTime);
}

void ObjectPool1::OnSpawn(Vec3 position, Vec3 scale, Quat rotation, std::string prefab, float lifetime) {
  // The value -1 means "keep the object's own LifeTime"; it is what the shorter Instantiate
  // passes. A lifetime of 0 is stored and starts no timed return.
  if (lifetime != -1.0f) LifeTime = lifetime;
  if (Renderer* r = getComponent<Renderer>()) r->setEnabled(true);
  Prefab = std::move(prefab);
  Transform& t = transform();
  t.setPositionAndRotation(position, rotation);
  t.setLocalScale(scale);
  positionTemp = position;
  rotationTemp = rotation;
  scaleTemp = scale;
  // A reused body would otherwise carry the motion of its last flight into this one.
  if (Rigidbody* body = rigidBody.get()) {
    body->setVelocity(kZero);
    body->setAngularVelocity(kZero);
  }
  // Both ends go to the spawn point, so the line starts with no length instead of reaching back to
  // an old place.
  if (LineRenderer* line = lineRenderer.get(); line && line->positionCount() >= 2) {
    line->setPosition(0, position);
    line->setPosition(1, position);
  }
  if (ParticleSystem* particles = getComponent<ParticleSystem>()) particles->play();
  if (TrailRenderer* trail = trailRenderer.get()) trail->time = trailTemp;
  Active = true;
  // Activation runs the enable steps (and, with a lifetime, the first timed
  // return); an object that is already active gets no second enable.
  gameObject().setActive(true);
  if (LifeTime > 0) SetDestroy(LifeTime);
  startRoutine(trailReset());
}

Routine ObjectPool1::trailReset() {
  // The time was just restored, so this makes it negative for 0.01 s, which keeps the jump to the
  // new position from leaving a trail.
  if (TrailRenderer* trail = trailRenderer.get()) trail->time = -trail->time;
  co_await waitSeconds(0.01f);
  if (TrailRenderer* trail = trailRenderer.get()) trail->time = trailTemp;
}

// Adds a return without cancelling earlier ones, so the shortest pending time wins: after
// SetDestroy(5), a call with 8 does not prolong the object's life.
void ObjectPool1::SetDestroy(float time) { startRoutine(timedReturn(time), "timedReturn"); }

void ObjectPool1::Destroying(float time) { SetDestroy(time); }

Routine ObjectPool1::timedReturn(float time) {
  co_await waitSeconds(time);
  OnDestroyed();
}

void ObjectPool1::OnDestroyed() { Destroying(); }

void ObjectPool1::Destroying() {
  if (Renderer* r = getComponent<Renderer>()) r->setEnabled(false);
  Transform& t = transform();
  // Puts back the pose of the last spawn, or the one awake recorded if there was none.
  t.setLocalScale(scaleTemp);
  t.setPositionAndRotation(positionTemp, rotationTemp);
  if (Rigidbody* body = rigidBody.get()) {
    body->setVelocity(kZero);
    body->setAngularVelocity(kZero);
  }
  if (LineRenderer* line = lineRenderer.get(); line && line->positionCount() >= 2) {
    line->setPosition(0, positionTemp);
    line->setPosition(1, positionTemp);
  }
  if (ParticleSystem* particles = getComponent<ParticleSystem>()) particles->stop();
  if (TrailRenderer* trail = trailRenderer.get()) trail->time = 0.0f;
  // Deactivation also ends the other pending timed returns of this spawn.
  gameObject().setActive(false);
  Active = false;
}

void ObjectPoolManager1::start() {
  // Keeps a list that ClearPool may already have made.
  if (!usedObject) usedObject.emplace();
}

GameObject* ObjectPoolManager1::Instantiate(std::string_view obj, Vec3 position, Quat rotation) {
  return Instantiate(obj, position, rotation, -1.0f);
}

GameObject* ObjectPoolManager1::Instantiate(std::string_view obj, Vec3 position, Quat rotation, float lifeTime) {
  // Until start or ClearPool has made the list, nothing is spawned and callers get null.
  if (!usedObject) return nullptr;
  for (const Handle<ObjectPool1>& entry : *usedObject) {
    ObjectPool1* tag = entry.get();
    // Handles of destroyed objects stay in the list and are passed over here.
    if (!tag || tag->Prefab != obj || tag->Active) continue;
    Vec3 scale = tag->scaleTemp;
    // The recorded template scale takes precedence over scaleTemp, which is only the scale of the
    // object's last spawn.
    for (const TemplateScale& known : templateScales_)
      if (known.prefab == obj) scale = known.scale;
    tag->OnSpawn(position, scale, rotation, std::string(obj), lifeTime);
    return &tag->gameObject();
  }
  World& world = World::current();
  GameObject* made = world.instantiate(obj);
  if (!made) return nullptr;
  Transform& t = made->transform();
  t.setPosition(position);
  // An object without the pool component is returned as made and never enters the list, so it is
  // not reused.
  if (ObjectPool1* tag = made->getComponent<ObjectPool1>()) {
    bool known = false;
    for (const TemplateScale& s : templateScales_) known = known || s.prefab == obj;
    // Recorded once per template, from an object just made whose scale nothing has changed yet.
    if (!known) templateScales_.push_back({std::string(obj), t.localScale()});
    tag->OnSpawn(position, t.localScale(), rotation, std::string(obj), lifeTime);
    usedObject->push_back(tag);
  }
  return made;
}

// Forgets the objects without destroying them: those in use live on but are not handed out again.
// The template scales are kept.
void ObjectPoolManager1::ClearPool() { usedObject.emplace(); }

}  // namespace OstrevaneWeaponSystemTank
