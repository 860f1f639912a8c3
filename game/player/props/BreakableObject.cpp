/*
 * Counts down a prop's hit points and breaks it once. Breaking plays the burst and the sound and
 * hides the prop, while the object itself stays so that both can play out. After that it is either
 * deactivated at once, when modeSelected is 3, or destroyed by a routine that waits for the
 * particles to end.
 */
#include "game/player/props/BreakableObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/level/sniper/ObjectiveController.h"
#include "game/level/sniper/SniperModeManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"
#include "game/player/weapons/ArrowObject.h"
#include "game/player/weapons/FadeOutDecals.h"
#include "game/player/weapons/WeaponEffects.h"

void BreakableObject::awake() {
  myTransform = &transform();
  if (!breakParticles) breakParticles = getComponentInChildren<eng::ParticleSystem>(true);
  // Lets callers deal damage by method name, without knowing this class.
  method("ApplyDamage", [this](const eng::Arg& a) { ApplyDamage(eng::argFloat(a)); });
}

void BreakableObject::ApplyDamage(float damage) {
  // Switched on by any hit, even one that does not break the prop.
  if (eng::GameObject* post = postDamageEnemyOrParticle.get()) post->setActive(true);
  hitPoints -= damage;
  // The broken flag keeps hits during the particle wait from repeating the burst, the sound and
  // the kill report.
  if (hitPoints > 0.0f || broken) return;

  if (eng::ParticleSystem* particles = breakParticles.get()) WeaponEffects::EmitBurst(*particles);
  if (eng::AudioSource* sound = getComponent<eng::AudioSource>()) {
    // Pitch follows the time scale, so in slow motion at 0.5 the sound plays at 0.475 to 0.5.
    sound->pitch = eng::Random::range(0.95f * eng::Time::timeScale(), eng::Time::timeScale());
    sound->play();
  }
  if (eng::MeshRenderer* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(false);
  if (eng::BoxCollider* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
  broken = true;

  // The kill is reported by method name to whichever of the two controllers exists. Returning here
  // skips the routine, so the object stays in the world, inactive.
  if (LevelSelectionHandlerV2::modeSelected == 3) {
    eng::Log::info("cameraKilled");
    if (ObjectiveController* objective = ObjectiveController::instance.get()) objective->call("updateEnemiesKilled");
    if (SniperModeManager* sniper = SniperModeManager::instance.get()) sniper->call("playBuzzerSoundContinuesely");
    gameObject().setActive(false);
    return;
  }
  startRoutine(DestroyWhenParticlesEnd(), "DestroyWhenParticlesEnd");
}

eng::Routine BreakableObject::DestroyWhenParticlesEnd() {
  for (;;) {
    const eng::ParticleSystem* particles = breakParticles.get();
    // Checked every 0.1 seconds. The burst has to be emitted before this routine starts, because
    // an empty system ends the wait at once, as does a missing one.
    if (!particles || particles->particleCount() == 0) break;
    co_await eng::waitSeconds(0.1f);
  }
  // Marks and arrows are released before the destroy so that they do not vanish with the prop.
  FadeOutDecals::ReturnStuckDecals(gameObject());
  ArrowObject::LoosenStuckArrows(gameObject());
  world().destroy(&gameObject());
}
