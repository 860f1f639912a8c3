/*
 * Small helpers for spawning: they copy a template, show an object, put a helicopter on its path
 * and unpack a transform from an untyped argument. Missing pieces lead to a null result or no
 * action, not a failure.
 */
#include "game/boss/waves/WaveSpawns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SplineMover.h"
#include "engine/render/SplinePath.h"

namespace wave_spawns {

eng::GameObject* copyOf(eng::World& world, const std::string& templateName, eng::Vec3 position, eng::Quat rotation,
                        std::string_view director, int kind) {
  // Tested before instantiating so that the warning can name the director and, for a kind of 0 or
  // more, the kind.
  if (templateName.empty() || !world.hasTemplate(templateName)) {
    std::string what = kind >= 0 ? "the enemy table has no template of kind " + std::to_string(kind)
                                 : "no template \"" + templateName + "\"";
    eng::Log::warning(std::string(director) + ": " + what + "; skipped");
    return nullptr;
  }
  return world.instantiate(templateName, position, rotation);
}

void show(const eng::Handle<eng::GameObject>& o) {
  if (eng::GameObject* g = o.get()) g->setActive(true);
}

void flyPath(eng::GameObject& heli, const eng::GameObject* pathHolder) {
  eng::SplineMover* mover = heli.getComponentInChildren<eng::SplineMover>(true);
  eng::SplinePath* path = pathHolder ? pathHolder->getComponent<eng::SplinePath>() : nullptr;
  // Both ends are needed; without them the helicopter stays in the scene and its mover is left
  // untouched.
  if (!mover || !path) {
    eng::Log::warning("helicopter '" + heli.name + "' has no path to fly");
    return;
  }
  mover->setPath(path);
}

eng::Transform* transformArg(const eng::Arg& a) {
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the types
  // can be tried in turn. The match is exact: a const Transform pointer would fall through to
  // null.
  if (const auto* t = std::any_cast<eng::Transform*>(&a)) return *t;
  if (const auto* h = std::any_cast<eng::Handle<eng::Transform>>(&a)) return h->get();
  return nullptr;
}

}  // namespace wave_spawns
