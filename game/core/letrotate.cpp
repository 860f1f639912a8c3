/*
 * Scales the turn by frame time: 0.02 s gives 14 degrees.
 */
#include "game/core/letrotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void letrotate::update() { transform().rotate({0.0f, 0.0f, 700.0f * eng::Time::deltaTime()}, eng::Space::Self); }
