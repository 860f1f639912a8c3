#pragma once
// Where the scenario's pointer verbs (`touch`, `drag`) reach the engine. A
// finger on a phone reaches both the UI (its presses, drags and releases go
// to the topmost graphic that takes taps, UiSystem) and the raw touches that
// the touch-control and gesture kits read (DeviceInput). A drag by name is
// the UI's: down on the object's centre, moved by the delta, up there.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace app {

enum class TouchStep { Down, Move, Up };

/// One finger event: the UI gets it at once, the device's touches at the
/// next frame. An up at another place than the finger's last moves the raw
/// touch there first.
void touchScreen(eng::World& world, TouchStep step, int id, eng::Vec2 position);

/// Drags the UI object of that name by `delta` screen pixels. Empty when a
/// handler took the drag, else why not ("... not found").
std::string dragObject(eng::World& world, std::string_view name, eng::Vec2 delta);

/// Finger ids a script may name: 0 to kMaxFinger.
inline constexpr int kMaxFinger = 999;

}  // namespace app
