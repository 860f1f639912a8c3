/*
 * Small independent behaviours driven by engine callbacks: some poll keys each frame, others react
 * to triggers, collisions or their start. Two pairs cooperate: ExampleFracture breaks the Fracture
 * components in its list, and ColumnVariableBreakScript reads DamageOutputScript from what touches
 * it. ExampleFracture, GunNew and ColumnBreakScript all listen to Space, so one press drives each
 * of them present in the scene.
 */
#include "game/devtools/TestScripts.h"

// The leftover components are built with the test scripts, so a scene that
// names one always finds it.
#include "game/devtools/LeftoverComponents.h"

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GenericSingletonClass.h"

void DictionaryTest::start() {
  // A map iterates in key order and capitals sort before small letters, so the log reads
  // "Dictionary: [LevelNumber, 1], [charctername, 2]".
  const std::map<std::string, std::string> values{{"LevelNumber", "1"}, {"charctername", "2"}};
  std::string shown;
  for (const auto& [k, v] : values) shown += (shown.empty() ? "" : ", ") + ("[" + k + ", " + v + "]");
  eng::Log::info("Dictionary: " + shown);
}

void Debug1::onDisable() { eng::Log::info("disabled: " + gameObject().name); }

TestScriptForLoading::TestScriptForLoading() {
  method("disableIt0987654321", [this] { gameObject().setActive(false); });
}

void TriggerHandler::onTriggerEnter(eng::Collider& other) {
  // The flag is static, so all handlers write the same one and the latest event decides.
  if (other.gameObject().compareTag("forwardTrigger")) allowRotation = false;
}

void TriggerHandler::onTriggerExit(eng::Collider& other) {
  if (other.gameObject().compareTag("forwardTrigger")) allowRotation = true;
}

Fracture::Fracture() { method("FractureObject", [this] { FractureObject(); }); }

void Fracture::FractureObject() {
  // The template is placed before the object is destroyed, because its position and rotation come
  // from this object.
  world().instantiate(fractured, transform().position(), transform().rotation());
  world().destroy(&gameObject());
}

void ExampleFracture::update() {
  const eng::DeviceInput& keys = eng::DeviceInput::current();
  // Both bounds are checked before the cast, as counter is a public signed field. With three
  // asteroids, presses use 0, 1 and 2, and later ones do nothing.
  if (keys.keyDown("space") && counter >= 0 && counter < static_cast<int>(asteroids.size())) {
    if (eng::GameObject* a = asteroids[static_cast<size_t>(counter)].get())
      if (Fracture* f = a->getComponent<Fracture>()) f->FractureObject();
    // Advances even when the slot is empty or has no Fracture, so one bad entry does not block the
    // rest.
    ++counter;
  }
  if (keys.key("i"))
    if (eng::GameObject* c = chonker.get()) c->setActive(true);
}

void GunNew::update() {
  if (eng::DeviceInput::current().keyDown("space")) Fire();
}

void GunNew::Fire() {
  const eng::Transform* at = spawnPoint.get();
  if (!at) return;
  // Activated explicitly, so a template kept inactive still gives an active bullet.
  if (eng::GameObject* b = world().instantiate(bullet, at->position(), at->rotation())) b->setActive(true);
}

void ColumnBreakScript::start() {
  // A scene may start with the column broken; either path leaves one version shown and the other
  // hidden.
  if (isBroken) {
    BreakColumn();
    return;
  }
  if (eng::GameObject* u = unbrokenColumn.get()) u->setActive(true);
  if (eng::GameObject* b = brokenColumn.get()) b->setActive(false);
}

void ColumnBreakScript::update() {
  if (!isBroken && eng::DeviceInput::current().keyDown("space")) BreakColumn();
}

void ColumnBreakScript::BreakColumn() {
  isBroken = true;
  if (eng::GameObject* u = unbrokenColumn.get()) u->setActive(false);
  if (eng::GameObject* b = brokenColumn.get()) b->setActive(true);
}

void ColumnVariableBreakScript::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("Damaging")) return;
  // A tagged object without the script costs no health. From 100, hits of 40 leave 60, 20 and then
  // -20, so the third one brings the column down.
  if (const DamageOutputScript* d = other.gameObject().getComponent<DamageOutputScript>()) healthPoints -= d->DamageOutput;
  if (healthPoints > 0.0f) return;
  // The collider turns solid first, so the falling body can collide. An existing rigidbody is
  // kept, not doubled.
  if (eng::Collider* own = getComponent<eng::Collider>()) own->setTrigger(false);
  if (!getComponent<eng::Rigidbody>()) gameObject().addComponent<eng::Rigidbody>();
  setEnabled(false);
}

Hit_Effect_Detection::Hit_Effect_Detection() {
  method("hitEffect", [this] { hitEffect(nullptr); });
}

// The argument is ignored: only the Enemy field counts, and update clears it, so it has to be set
// shortly before this call.
void Hit_Effect_Detection::hitEffect(eng::Transform*) {
  if (const eng::Transform* e = Enemy.get()) transform().lookAt(e->position());
}

void Hit_Effect_Detection::update() { Enemy = nullptr; }

Example::Example() {
  method("setfireButton", [this](const eng::Arg& a) { setfireButton(eng::argInt(a) != 0); });
  method("resetButton", [this] { resetButton(); });
}

void Example::update() {
  const bool held = eng::DeviceInput::current().button("Fire1") || firebutton;
  if (!held || eng::Time::time() <= nextFire) return;
  // Counted from the present time, so a late frame is not made up for. At a rate of 0.5, a shot at
  // 10.0 allows the next only after 10.5.
  nextFire = eng::Time::time() + fireRate;
  ++fireCount;
  if (eng::Text* t = fireCountText.get()) t->text = std::to_string(fireCount);
  if (AudioManager* audio = GenericSingletonClass<AudioManager>::instance.get()) audio->playBulletImpact();
}

// The fire delay is left alone, so a reset does not allow an earlier shot.
void Example::resetButton() {
  fireCount = 0;
  if (eng::Text* t = fireCountText.get()) t->text = std::to_string(fireCount);
}

void IsVisible::start() { m_Renderer = getComponent<eng::Renderer>(); }

void IsVisible::update() {
  const eng::Renderer* r = m_Renderer.get();
  if (!r) return;
  eng::Log::info(r->isVisible() ? "Object is visible" : "Object is no longer visible");
}

void collisionTest::start() {
  // The emptiness test has to come first, since front() on an empty list is undefined.
  if (!transform().children().empty()) eng::Log::info("child name: " + transform().children().front()->gameObject().name);
}

void collisionTest::onCollisionEnter(const eng::Collision&) {
  eng::Log::info("collision game object: " + gameObject().name);
}

void collisionTest1::onCollisionEnter(const eng::Collision&) {
  eng::Log::info("collision game object test 1: " + gameObject().name);
}

void DamageIndicatorTest::update() {
  const eng::Transform* t = target.get();
  const eng::Transform* c = crosshair.get();
  if (!t || !c) return;
  // atan2 covers the full circle and copes with a zero x difference. A target 1 right of and 1
  // above the crosshair gives 0.785 radians, which the factor 180/pi turns into 45 degrees.
  const float angle = std::atan2(t->position().y - c->position().y, t->position().x - c->position().x);
  transform().setRotation(eng::math::euler(0.0f, 0.0f, angle * 57.29578f));
}
