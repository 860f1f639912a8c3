#pragma once
// A damageable sniper target (the radar, a security camera). For now it is
// only the type the player's hit resolution and the explosions look for;
// the class grows with the sniper targets.
//
// Until then a hit reaches it through its named method "ApplyDamage"
// (float damage): the weapon deals 1 per hit, an explosion 2.

#include "engine/core/Behaviour.h"

class CustomDamage : public eng::Behaviour {};
