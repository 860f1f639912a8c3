/*
 * Checks a gun type by comparing its text with the four constants.
 */
#include "game/player/weapons/WeaponCustomScript.h"

namespace GunTypes {

bool isKnown(const std::string& gunType) {
  return gunType == Pistol || gunType == Rifle || gunType == Shot || gunType == Sniper;
}

}  // namespace GunTypes
