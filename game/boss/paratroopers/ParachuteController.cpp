/*
 * Takes the canopy from hidden, through a first-stage mesh, to a cloth-simulated second stage, and
 * finally lets it fall off. awake() finds the parts and calls Init(); start() then leads through
 * openAfterStart() and Open() to IE_Opening(), which switches the meshes on a timer. Meanwhile the
 * trigger callbacks gather capsules in colliderList, which reach the cloth only through
 * UpdateClothColliders(), called by Drop(). The flags opened and dropped block a second run until
 * Init() clears them.
 */
#include "game/boss/paratroopers/ParachuteController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/boss/paratroopers/Character.h"

namespace {

constexpr float kOpenAfterStart = 0.2f;
constexpr float kFirstStage = 1.0f;
constexpr float kCalmAfter = 1.0f;
constexpr float kRemoveAfterDrop = 3.0f;

void show(const eng::Handle<eng::SkinnedMeshRenderer>& r, bool on) {
  if (eng::SkinnedMeshRenderer* renderer = r.get()) renderer->setEnabled(on);
}

// Null covers both a missing child and a child without the component; the handle then stays empty
// and later steps skip that part.
template <class T>
T* onChild(const eng::Transform& t, const char* path) {
  const eng::Transform* child = t.find(path);
  return child ? child->gameObject().getComponent<T>() : nullptr;
}

}  // namespace

ParachuteController::ParachuteController() {
  method("Open", [this] { Open(); });
  method("Drop", [this] { Drop(); });
  method("Init", [this] { Init(); });
  method("UpdateClothColliders", [this] { UpdateClothColliders(); });
}

void ParachuteController::awake() {
  rBody = getComponent<eng::Rigidbody>();
  animator = getComponent<eng::Animator>();
  cloth = onChild<eng::Cloth>(transform(), "mesh/mesh_Stage2");
  skRend1 = onChild<eng::SkinnedMeshRenderer>(transform(), "mesh/mesh_Stage1");
  skRend2 = onChild<eng::SkinnedMeshRenderer>(transform(), "mesh/mesh_Stage2");
  colliderList.clear();
  Init();
}

void ParachuteController::Init() {
  opened = false;
  dropped = false;
  show(skRend1, false);
  show(skRend2, false);
  if (eng::Cloth* c = cloth.get()) {
    c->useTethers = true;
    c->useGravity = true;
    c->worldVelocityScale = 0.5f;
    c->worldAccelerationScale = 1.0f;
    c->stretchingStiffness = 1.0f;
    c->bendingStiffness = 1.0f;
    c->friction = 1.0f;
    c->damping = 0.7f;
    c->clothSolverFrequency = 200.0f;
    // An upward pull of 70 against a gravity of -3.5 keeps the open canopy lifted; Drop() turns it
    // downward.
    c->externalAcceleration = {0, 70, 0};
    c->randomAcceleration = {25, 25, 25};
  }
}

void ParachuteController::start() { startRoutine(openAfterStart(), "openAfterStart"); }

eng::Routine ParachuteController::openAfterStart() {
  co_await eng::waitSeconds(kOpenAfterStart);
  Open();
}

void ParachuteController::Open() {
  if (opened) return;
  // The body on the rig's root holds the canopy; without one nothing opens.
  if (!transform().root().gameObject().getComponent<Character>()) {
    eng::Log::error("the parachute on '" + transform().root().gameObject().name +
                    "' has no body on its root: it cannot open");
    // Leaves before opened is set, so a later Open() can still succeed once the root carries a
    // Character.
    return;
  }
  // Set before the routine starts, so a second call cannot run two openings side by side.
  opened = true;
  startRoutine(IE_Opening(), "IE_Opening");
}

eng::Routine ParachuteController::IE_Opening() {
  if (Character* body = transform().root().gameObject().getComponent<Character>()) body->_isParachutePlugged = true;
  show(skRend1, true);
  if (eng::Animator* a = animator.get()) a->play("Opening");
  co_await eng::waitSeconds(kFirstStage);
  eng::Physics::setGravity({0, kOpenGravity, 0});
  show(skRend1, false);
  show(skRend2, true);
  co_await eng::waitSeconds(kCalmAfter);
  if (eng::Cloth* c = cloth.get()) c->damping = 0.4f;
}

void ParachuteController::onTriggerEnter(eng::Collider& other) {
  // Compares whole masks, not single bits: a mask of layers 8 and 9 is 0x300, an object on layer 8
  // gives 0x100, and the capsule is ignored.
  if (colliderLayerMask.value != eng::LayerMask::layer(other.gameObject().layer()).value) return;
  auto* capsule = dynamic_cast<eng::CapsuleCollider*>(&other);
  if (!capsule) return;
  if (std::find(colliderList.begin(), colliderList.end(), eng::Handle<eng::CapsuleCollider>(capsule)) ==
      colliderList.end())
    colliderList.emplace_back(capsule);
}

void ParachuteController::onTriggerExit(eng::Collider& other) {
  // No layer test is needed here: erasing a capsule that was never collected changes nothing.
  auto* capsule = dynamic_cast<eng::CapsuleCollider*>(&other);
  if (!capsule) return;
  std::erase(colliderList, eng::Handle<eng::CapsuleCollider>(capsule));
}

void ParachuteController::Drop() {
  if (dropped) return;
  dropped = true;
  if (eng::Cloth* c = cloth.get()) {
    c->stretchingStiffness = 1.0f;
    c->bendingStiffness = 0.7f;
    c->worldVelocityScale = 0.0f;
    c->worldAccelerationScale = 0.0f;
    c->damping = 0.0f;
    c->externalAcceleration = {0, -10, 0};
    c->randomAcceleration = {0, 0, 0};
  }
  // From here root() is the canopy itself, so whatever needs the soldier through root() must run
  // earlier.
  transform().setParent(nullptr, true);
  if (eng::Rigidbody* body = rBody.get()) {
    // Must come before the force and torque, since a kinematic body does not respond to them.
    body->setKinematic(false);
    body->addForce(transform().forward() * -10.0f);
    body->addRelativeTorque({-1000000.0f, 0, 0});
  }
  UpdateClothColliders();
  eng::Log::info("Drop Parashoot");
  world().destroy(&gameObject(), kRemoveAfterDrop);
}

void ParachuteController::UpdateClothColliders() {
  eng::Cloth* c = cloth.get();
  if (!c) return;
  // Rebuilt from empty, so repeated calls add no duplicates; capsules destroyed since they were
  // collected are skipped.
  c->capsuleColliders.clear();
  for (const eng::Handle<eng::CapsuleCollider>& capsule : colliderList)
    if (capsule) c->capsuleColliders.push_back(capsule);
}
