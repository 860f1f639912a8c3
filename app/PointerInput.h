#pragma once
// Where the scenario's pointer verbs (`touch`, `drag`) reach the engine. The
// engine takes raw fingers through the device input, which the touch-control
// and gesture kits read; a drag on a named UI object is a finger put down on
// the object's centre, moved by the delta and lifted, one step a frame. Kept
// in one place so the verbs follow the engine's pointer routing as it grows.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace app {

enum class TouchStep { Down, Move, Up };

/// One finger event, taking effect at the next frame. An up at another
/// place than the finger's last moves it there first.
void touchScreen(eng::World& world, TouchStep step, int id, eng::Vec2 position);

/// Drags the UI object of that name by `delta` (screen units). Empty when
/// it went, else why not ("no UI object named ...").
std::string dragObject(eng::World& world, std::string_view name, eng::Vec2 delta);

/// The finger id drags use, above any a script names.
inline constexpr int kDragFinger = 1000;

}  // namespace app
