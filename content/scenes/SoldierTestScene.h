#pragma once
// "Soldier Test": one enemy soldier against the player in a small yard with
// a crate to take cover behind. The soldier notices the player in its field
// of view, takes cover, and fires volleys at the player from the crate's
// end. Holding "Aim Soldier" keeps the player's view on the soldier's
// head (as a focus button would); the player's own "Fire" shoots it.
//
// A probe logs what happens, each change once: "soldier test: spotted the
// player", "soldier test: in cover", "soldier test: player health N",
// "soldier test: aiming at the soldier", "soldier test: sights on PART",
// "soldier test: kills N" (the level hub's kill count), "soldier test:
// headshots N", "soldier test: soldier removed", "soldier test: body
// removed".
//
// "Soldier Squad Test": a captain and a squad of four against the player on
// a field with waist-high barriers. A command zone round the player's start
// hands the captain the field's two flanking routes and two suppressing
// positions once the player stands in it; the squad flanks and suppresses,
// the captain takes cover. "Aim Soldier" holds the view on the nearest
// living soldier's head. The probe logs "squad test: captain in command",
// "squad test: N flanking, M suppressing", "squad test: NAME in cover",
// "squad test: kills N", "squad test: pickup dropped: MODEL", "squad test: a
// body dissolves" and "squad test: orders over".
//
// "Animated Kill Camera Test": the soldier yard with an animated kill
// camera placed at the player's gun: its clip fires the gun, lets the
// bullet fly to the mark on the soldier's chest (tagged "actionCamTarget"),
// slows time, speeds the bullet up with a strong shake and lets the camera
// go; the bullet's contact ends the shake and kills the soldier. The probe
// logs "reel test: the bullet travels", "reel test: slow motion", "reel
// test: the bullet speeds up", "reel test: strong shake", "reel test: the
// bullet hit", "reel test: kills 1" and "reel test: the reel ends".

namespace eng {
class World;
}

namespace content {

inline constexpr const char* kSoldierTestScene = "Soldier Test";
inline constexpr const char* kSoldierSquadTestScene = "Soldier Squad Test";
inline constexpr const char* kAnimatedKillCameraTestScene = "Animated Kill Camera Test";

void buildSoldierTest(eng::World& world);
void buildSoldierSquadTest(eng::World& world);
void buildAnimatedKillCameraTest(eng::World& world);

}  // namespace content
