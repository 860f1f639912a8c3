#pragma once
// The enemy soldier template ("Soldier") and its projectiles: a root that
// carries the brain, awareness (team 1, fighting team 0), health, gun,
// voice, cover finder, animation, pickup carrier and navigation agent; five
// hit boxes on layer 0 tagged "HitBox" with one head; an eye, a target
// point, an aim point for the player's aim assist, a muzzle with its flash,
// the kill camera's target, a floating health bar, the hidden pickup it
// drops (a health kit, cash or its gun), and the animated body (animator,
// spine aim, ragdoll, dissolve) that detaches when the soldier starts. The bullet
// ("Soldier Bullet"), grenade ("Soldier Grenade") and explosion
// ("Soldier Explosion") templates go with it.
//
// The tuning is content/data/soldier.json.

#include <string>

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kSoldierTemplate = "Soldier";
inline constexpr const char* kSoldierBullet = "Soldier Bullet";
inline constexpr const char* kSoldierGrenade = "Soldier Grenade";
inline constexpr const char* kSoldierExplosion = "Soldier Explosion";
/// Height (m) above a cover node's firing point at which a soldier fires
/// beside the cover.
inline constexpr float kCoverFiringHeight = 1.0f;

/// Loads the tuning (stopping with the file, record and field on a bad one)
/// and defines the soldier templates.
void defineSoldierTemplates(eng::World& world);

/// What is wrong with a tuning file (its file, record and field), empty for
/// a sound one.
std::string soldierTuningError(const std::string& file);

}  // namespace content
