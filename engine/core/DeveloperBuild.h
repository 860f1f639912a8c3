#pragma once
// Whether this is a developer build (the dev and asan presets) or a player's
// build (release). Developer-only features (time offsets, the developer
// panel) exist only where it is on:
//   if constexpr (eng::kDeveloperBuild) { ... }   or   #if QM_DEVELOPER_BUILD
// The build always defines QM_DEVELOPER_BUILD as 1 or 0; a target that lost
// the definition must not quietly build the player's variant.

#ifndef QM_DEVELOPER_BUILD
#error "QM_DEVELOPER_BUILD is not defined: the top-level CMakeLists.txt sets it for every target"
#endif

namespace eng {

inline constexpr bool kDeveloperBuild = QM_DEVELOPER_BUILD != 0;

}  // namespace eng
