/*
 * Answers lookups by enemy kind, treating unknown kinds as ordinary input.
 */
#include "game/boss/waves/ScriptableObj.h"

const std::string& ScriptableObj::templateOf(int kind) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none;
  if (kind < 0 || kind >= static_cast<int>(aiVehicles.size())) return none;
  return aiVehicles[static_cast<size_t>(kind)];
}

bool ScriptableObj::storedHidden(int kind) const {
  return std::find(hiddenKinds.begin(), hiddenKinds.end(), kind) != hiddenKinds.end();
}
