#pragma once
// Trace lines of scripted input (kind "input"), with numbers written the
// shortest way that reads back exactly ("0.5", "120").

#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng::input {

inline void trace(std::string_view text) { Trace::emit("input", text); }

inline std::string number(float v) { return fmt::format("{}", v); }

inline std::string point(Vec2 p) { return fmt::format("{} {}", p.x, p.y); }

}  // namespace eng::input
