/*
 * Registers builders for pooled copies under the names in the pool namespace. Each builder creates
 * an object in the world it is handed, fits its components and returns the object that stands for
 * the whole copy. Grenade tuning passes from the props table through configure into the explosive
 * component. The other builders use fixed values, so they capture nothing.
 */
#include "content/templates/PoolTemplates.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/player/props/ExplosiveObject.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/GrenadeObject.h"
#include "game/player/weapons/ShellEjection.h"
#include "game/player/weapons/TempAudioTimer.h"

namespace content {
namespace {

using eng::AudioClip;
using eng::GameObject;
using eng::World;

eng::AudioSource& sound(GameObject& o, AudioClip clip) {
  eng::AudioSource& s = o.addComponent<eng::AudioSource>();
  s.playOnAwake = false;
  s.spatialBlend = 1.0f;
  s.setClip(std::move(clip));
  return s;
}

void configure(ExplosiveObject& e, const RangeExplosive& tuning) {
  e.hitPoints = tuning.hitPoints;
  e.explosionDamage = tuning.explosionDamage;
  e.radius = tuning.radius;
  e.blastForce = tuning.blastForce;
  e.damageDelay = tuning.damageDelay;
}

}  // namespace

void definePoolTemplates(World& world, const RangeProps& props) {
  world.defineTemplate(pool::kSound, [](World& w) -> GameObject& {
    GameObject& o = w.create(pool::kSound);
    // The source starts with an empty clip and playOnAwake off, so a new copy is silent until its
    // user sets a clip and plays it.
    sound(o, AudioClip());
    o.addComponent<TempAudioTimer>();
    return o;
  });

  // The table is captured by value, so the builder stays valid after the caller's props are gone.
  world.defineTemplate(pool::kGrenade, [props](World& w) -> GameObject& {
    GameObject& o = w.create(pool::kGrenade);
    o.tag = "Metal";
    o.addComponent<eng::SphereCollider>().setRadius(0.06f);
    eng::Rigidbody& body = o.addComponent<eng::Rigidbody>();
    body.setMass(0.4f);
    body.drag = 0.3f;
    o.addComponent<eng::MeshRenderer>().mesh = pool::kGrenade;
    sound(o, AudioClip("grenade blast", 1.0f));
    w.create("Grenade Pin", &o.transform());
    ExplosiveObject& e = o.addComponent<ExplosiveObject>();
    RangeExplosive tuning = props.grenade;
    // The table's grenade record has no hitPoints, so the copy would otherwise keep the struct
    // default of 100. Only this local copy is changed.
    tuning.hitPoints = 1.0f;
    configure(e, tuning);
    e.objectPoolIndex = pool::kGrenadeSlot;
    // The fuse runs 0.2 s longer than the table says: the default 2.0 becomes 2.2.
    o.addComponent<GrenadeObject>().fuseTimeAmt = props.fuseTime + 0.2f;
    return o;
  });

  world.defineTemplate(pool::kShell, [](World& w) -> GameObject& {
    GameObject& o = w.create(pool::kShell);
    o.addComponent<eng::BoxCollider>().setSize({0.01f, 0.01f, 0.025f});
    o.addComponent<eng::Rigidbody>().setMass(0.01f);
    ShellEjection& s = o.addComponent<ShellEjection>();
    s.shellSounds = {AudioClip("shell clink 1", 0.2f), AudioClip("shell clink 2", 0.2f)};
    return o;
  });

  world.defineTemplate(pool::kMark, [](World& w) -> GameObject& {
    GameObject& holder = w.create(pool::kMark);
    GameObject& mark = w.create("Mark", &holder.transform());
    mark.addComponent<eng::SpriteRenderer>().sprite = "bullet_hole";
    // The fading sprite is a child, so it needs this pointer to reach the holder, the object the
    // pool receives.
    mark.addComponent<FadeOutDecals>().parentObj = &holder;
    return holder;
  });
}

}  // namespace content
