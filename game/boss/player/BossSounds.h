#pragma once
// The boss scene's sound effects, played by effect number (7 reload,
// 8 and 9 the health steps, 1 the death, 10 a rocket launch, 2 an enemy
// rifle shot), on the scene's boss sound table; silent without one.

#include "engine/core/Math.h"

void playBossSfx(int effect);
void playBossSfx(int effect, eng::Vec3 position);
