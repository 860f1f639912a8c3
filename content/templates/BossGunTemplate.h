#pragma once
// The boss-mode player station and the weapon system of a boss scene:
//
// - "Boss Player Rig": the gun station (PlayerWapon) with the aim point the
//   enemies shoot at ("Player", tag "Player", with the player's Health on
//   its own child so that the death takes only the health), the boss camera
//   (touch look, aim assist, zoom, shot shaker) carrying the machine-gun and
//   rocket launchers, and the boss HUD (blood overlay, health bar and text,
//   fire, reload, scope, rocket, auto-fire and aim-assist controls, zoom
//   slider). The fire buttons are touch-control buttons "Firebullet" and
//   "Firebullet2", the rocket's "RocketFire".
// - "Boss Weapon System": the pool, the target finder and their publisher.
// - The projectiles and effects they spawn, and the enemies' rifle round
//   "Boss Enemy Round" and bazooka rocket "Boss Enemy Rocket".
//
// The tuning is content/data/boss_weapons.json.

#include <string>

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kBossPlayerRig = "Boss Player Rig";
inline constexpr const char* kBossWeaponSystem = "Boss Weapon System";
inline constexpr const char* kBossGunRound = "Boss Gun Round";
inline constexpr const char* kBossPlayerRocket = "Boss Player Rocket";
inline constexpr const char* kBossEnemyRound = "Boss Enemy Round";
inline constexpr const char* kBossEnemyRocket = "Boss Enemy Rocket";
inline constexpr const char* kBossExplosion = "Boss Explosion";
inline constexpr const char* kBossImpact = "Boss Impact";
inline constexpr const char* kBossBulletHole = "Boss Bullet Hole";
inline constexpr const char* kBossMuzzleFlash = "Boss Muzzle Flash";
inline constexpr const char* kBossMetalSpark = "Boss Metal Spark";

/// The layer of a boss scene's terrain and scenery: the aim assist does not
/// pull toward what lies on it.
inline constexpr int kBossTerrainLayer = 9;

/// Loads the tuning (stopping with the file, record and field on a bad one)
/// and defines the templates.
void defineBossGunTemplates(eng::World& world);
/// The error of a bad tuning file (file, record and field), empty for a sound one.
std::string checkBossWeapons(const std::string& path);

}  // namespace content
