/*
 * Matches object tags against tag lists by exact string comparison; an empty IgnoreTag list
 * therefore excludes nothing.
 */
#include "game/boss/weapons/WeaponBase1.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace OstrevaneWeaponSystemTank {

bool tagListed(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

const std::string& firstTag(const std::vector<std::string>& tags) {
  // Static, so the returned reference stays valid after the call even for an empty list.
  static const std::string none;
  return tags.empty() ? none : tags.front();
}

bool WeaponBase1::DoDamageCheck(const eng::GameObject& gob) const { return !tagListed(IgnoreTag, gob.tag); }

}  // namespace OstrevaneWeaponSystemTank
