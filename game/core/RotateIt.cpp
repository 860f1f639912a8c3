/*
 * Scaling by frame time keeps the rate independent of frame rate: at speed 50, a 0.02 s frame
 * turns 1 degree.
 */
#include "game/core/RotateIt.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateIt::update() { transform().rotate(eng::kForward * (eng::Time::deltaTime() * speed), eng::Space::Self); }
