#include "game/boss/player/BossSounds.h"

// The scene's sound table joins the boss flow; until a boss scene carries
// one, effects are silent.
void playBossSfx(int) {}
void playBossSfx(int, eng::Vec3) {}
