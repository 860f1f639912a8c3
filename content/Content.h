#pragma once
// What the program loads: the build list (scene by build index and name) and
// the templates scenes instantiate.

namespace eng {
class World;
}

namespace content {

/// Registers every scene of the build list and every template with `world`.
void registerAll(eng::World& world);

}  // namespace content
