#pragma once
// The names of the boss scene's flyers, ships and props and of the flights
// they fly (content/data/boss_flights.json).

namespace content {

// Templates (the wave kinds' names are in BossTemplates.h).
inline constexpr const char* kAttackHelicopter = "Attack Helicopter";
inline constexpr const char* kTankHelicopter = "Tank Helicopter";
inline constexpr const char* kTruckHelicopter = "Big Helicopter With Truck";
inline constexpr const char* kBossShip = "Boss Ship";
inline constexpr const char* kEnemyShip = "Enemy Ship";
inline constexpr const char* kJet = "Jet";
inline constexpr const char* kFallingBody = "Falling Body";
inline constexpr const char* kExplosiveBarrel = "Explosive Barrel";
inline constexpr const char* kBarrier = "Barrier";
inline constexpr const char* kBrokenBarrier = "Broken Barrier";

// Flights.
inline constexpr const char* kDropHelicopterFlight = "Drop Helicopter";
inline constexpr const char* kFireHelicopterFlight = "Fire Helicopter";
inline constexpr const char* kHeliWithSoldiersFlight = "Helicopter With Soldiers";
inline constexpr const char* kSurpriseFlight = "Surprise Helicopter";
inline constexpr const char* kTruckHelicopterFlight = "Big Helicopter";
inline constexpr const char* kTankHelicopterFlight = "Tank Helicopter";
inline constexpr const char* kAttackHelicopterFlight = "Attack Helicopter";
inline constexpr const char* kEnemyShipFlight = "Enemy Ship";
inline constexpr const char* kJetFlight = "Jet";

}  // namespace content
