#pragma once
// The developer's test panel on the level's own canvas, in developer builds
// only: hidden until F1, then buttons ("Dev Complete", "Dev Failed", ...)
// that call the panel's operations.

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace content {

/// Adds the panel under `root`; in a player's build it adds nothing.
void addDeveloperPanel(eng::World& world, eng::GameObject& root);

}  // namespace content
