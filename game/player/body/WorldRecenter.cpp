#include "game/player/body/WorldRecenter.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

void WorldRecenter::lateUpdate() {
  const eng::Vec3 p = transform().position();
  const eng::Vec3 offset{-p.x, 0.0f, -p.z};
  if (eng::math::magnitude(offset) <= threshold) return;
  eng::World& world = gameObject().world();
  // Every loaded scene moves: the level, the persistent objects and the
  // player's own, each once.
  std::vector<int> scenes{world.activeScene().handle, eng::kPersistentScene};
  if (std::find(scenes.begin(), scenes.end(), gameObject().sceneHandle()) == scenes.end())
    scenes.push_back(gameObject().sceneHandle());
  for (int scene : scenes) {
    for (eng::GameObject* root : world.rootObjects(scene)) {
      if (root->layer() != keepLayer) root->transform().translate(offset, eng::Space::World);
    }
  }
  for (eng::ParticleSystem* system : world.findObjectsOfType<eng::ParticleSystem>()) {
    // Particles kept in their system's own space moved with their object.
    if (system->simulationSpace == eng::ParticleSpace::World) system->translateParticles(offset);
  }
  worldRecenterTime = eng::Time::time();
}
