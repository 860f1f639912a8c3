/*
 * Trigger and per-frame behaviours around the ground vehicles: a truck crossing a point starts an
 * unload through the live director, cubes lose their collider, and a turret tracks its target.
 */
#include "game/boss/vehicles/RoutePoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/boss/waves/WavesSystem.h"

void Truck_SpawnCharacter::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("Truck")) return;
  if (WavesSystem* director = WavesSystem::instance.get()) {
    // EnemyFromJeep takes no argument, so the point is handed over in this field beforehand.
    director->JeepCharacterSpawn = CharacterSpawn;
    director->EnemyFromJeep();
  }
  eng::Log::info("Enemies out");
}

void Vahical_Destroy::onTriggerEnter(eng::Collider& other) {
  // Destroys the collider that entered, not the object carrying it.
  if (other.gameObject().compareTag("cube")) world().destroy(&other);
}

void tankface::update() {
  if (const eng::Transform* target = Player.get()) transform().lookAt(target->position());
  if (eng::GameObject* flash = MuzzleFlash.get()) flash->setActive(true);
}
