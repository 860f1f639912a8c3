#include "game/player/body/WorldRecenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

void WorldRecenter::lateUpdate() {
  const eng::Vec3 p = transform().position();
  const eng::Vec3 offset{-p.x, 0.0f, -p.z};
  if (eng::math::magnitude(offset) <= threshold) return;
  eng::World& world = gameObject().world();
  for (eng::GameObject* root : world.rootObjects(gameObject().sceneHandle())) {
    if (root->layer() != keepLayer) root->transform().translate(offset, eng::Space::World);
  }
  for (eng::ParticleSystem* system : world.findObjectsOfType<eng::ParticleSystem>()) {
    // Particles kept in their system's own space moved with their object.
    if (system->simulationSpace == eng::ParticleSpace::World) system->translateParticles(offset);
  }
  worldRecenterTime = eng::Time::time();
}
