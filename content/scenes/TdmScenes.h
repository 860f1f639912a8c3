#pragma once
// The four team-deathmatch maps, build indices 6 to 9 ("TDM Map 1" to
// "TDM Map 4"), each built from content/maps/tdm_map_N.json: its geometry
// and navigation mesh, the player's start point, its spawn points (the
// children of "spawnPoints", the record's spawn container), cover nodes,
// the soldiers' registry, the intro camera, the level organiser with the
// map's record, the loading overlay that leads back to the menu, the
// environment the match switches on, and the match timer.

namespace eng {
class World;
}

namespace content {

/// Map 1 to 4.
void buildTdmMap(eng::World& world, int map);

/// A test scene: opened directly, it leaves for map 1 as the map list's play
/// button would (mode 2, map choice 0, then the loading scene).
inline constexpr const char* kTdmMatchTestScene = "TDM Match Test";
void buildTdmMatchTest(eng::World& world);

/// Defines the match templates and registers "tdm" with the program's
/// --autoplay (tdm:1 to tdm:4, the map).
void registerTdm(eng::World& world);

}  // namespace content
