#pragma once
// "Boss Gun Range": the boss-mode player station at its post with the weapon
// system, facing a jeep 40 m ahead (a hit-point holder tagged "Enemy"), a
// tank 40 m ahead-left (tagged "Tank", a metal target) and an ammunition
// crate tagged "Cube" on the right. A probe logs each change on the range:
// "boss range: Jeep hit points N" (at most twice a second), "boss range:
// Jeep destroyed", "boss range: magazine N" when a magazine empties or is
// refilled, "boss range: auto fire on|off", "boss range: rockets N" and
// "boss range: player health N".
//
// "Mouse X" and "Mouse Y" of the touch controls turn the view; the HUD's
// buttons and the held controls "Firebullet", "Firebullet2" and
// "RocketFire" are the station's.

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kBossGunRangeScene = "Boss Gun Range";

void buildBossGunRange(eng::World& world);

}  // namespace content
