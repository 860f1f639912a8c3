#pragma once
// Resolves every hit of the player's weapon: a firearm's ray, a melee sweep,
// the second ray through water. This is the entry the shot calls for each
// ray that hit something (once per pellet: a multi-pellet shot resolves the
// same hit once per pellet):
//
//   weapon.hitCount = 0;                                   // once per shot
//   HitResolver::HitObject(weapon, hit, cameraForward, false);
//   // for a hit tagged "Water": the second ray, along the spray direction
//   HitResolver::HitObject(weapon, waterHit, cameraForward, true);
//
// In order: the melee sound, the slow-motion mark of a distant headshot
// (AccessibleObjectsHandler::slowmo), the kill camera's marker, a push on a
// body that uses gravity, the damage (offhandMeleeDamage during a quick
// strike, else damage; doubled in team deathmatch) handed to the receiver
// the collider carries, chosen by the collider's layer:
//
//   layer 13   CharacterDamage (its AI enabled), then LocationDamage (its AI
//              enabled); each takes the damage and shows the hit marker
//   layer 1    BreakableObject, then the hit marker
//   layer 0    AppleFall (marker) and then the first of BreakableObject,
//              ExplosiveObject, MineExplosion, an enabled CustomDamage (1 per
//              hit), AiControllor (no marker), a soldier's HitBox (blood,
//              damage, slow-motion chance); each ends with the hit marker
//   any other  nothing
//
// Then, except for the second ray through water, the impact: only the first
// three flesh hits of a shot draw impact effects (weapon.hitCount); other
// surfaces get an impact and, unless the collider is a trigger, a bullet mark.
//
// Blood made per hit destroys itself once its particles have died out.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"

class WeaponBehavior;

class HitResolver {
 public:
  /// One hit of `weapon`. `directionArg` is the camera's forward axis for
  /// every shot; `isSecondCast` marks the second ray through water.
  static void HitObject(WeaponBehavior& weapon, const eng::RaycastHit& hit, eng::Vec3 directionArg,
                        bool isSecondCast);
  /// A headshot farther than 3 m from the main camera in a level that allows
  /// slow motion.
  static bool checkSlowMo(const eng::RaycastHit& hit);
  /// Offers the player bullet time (0.9 s) on a soldier hit, under the
  /// level's rules and a 50 % draw.
  static void activateSlowMo(WeaponBehavior& weapon, const eng::RaycastHit& hit);
  /// The weapon's blood effect at `position` (device tier above 3); the copy
  /// destroys itself when it has finished.
  static void createBloodParticle(WeaponBehavior& weapon, eng::Vec3 position);
  /// The blood of a hit that may end in a slow-motion kill: it waits
  /// `delay` seconds of game time first.
  static eng::Routine bloodParticleCoroutine(eng::Handle<WeaponBehavior> weapon, eng::Vec3 position, float delay);
};
