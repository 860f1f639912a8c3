#pragma once
// Spawning steps the wave directors share: a copy of a template by name at
// a pose (a missing template is logged and skipped), showing a scene
// object, putting a helicopter on its path, and reading a point handed to a
// named method.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

namespace wave_spawns {

/// A copy of `templateName` at a pose, not yet shown; null when the name is
/// empty or unknown, logged with the director's name and the kind (when
/// `kind` is 0 or above).
eng::GameObject* copyOf(eng::World& world, const std::string& templateName, eng::Vec3 position, eng::Quat rotation,
                        std::string_view director, int kind);
void show(const eng::Handle<eng::GameObject>& o);
/// A new helicopter flies the spline path on `pathHolder`; a helicopter
/// without a path mover, or a holder without a path, is warned of.
void flyPath(eng::GameObject& heli, const eng::GameObject* pathHolder);
/// The transform a named method was called with (a pointer or a handle).
eng::Transform* transformArg(const eng::Arg& a);

}  // namespace wave_spawns
