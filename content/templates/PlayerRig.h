#pragma once
// The first-person player rig: the body (capsule, movement, input, health),
// the camera with its look and weapon pivot, and the HUD pieces the player
// binds (crosshair, hit marker, health and ammunition texts, pain overlay,
// level fade, damage arrows, and the touch controls). The gameplay template
// carries it; test scenes instantiate it alone.
//
// The rig's root is a wrapper the player removes when it starts, so the
// body, the camera and the HUD end up as scene roots.

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace content {

inline constexpr const char* kPlayerRigTemplate = "Player Rig";

/// Builds one rig; its root stands at the player's feet.
eng::GameObject& buildPlayerRig(eng::World& world);

}  // namespace content
