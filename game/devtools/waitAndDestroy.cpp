/*
 * Hands the delayed removal to the world at start, keeping no timer here.
 */
#include "game/devtools/waitAndDestroy.h"

#include "engine/core/World.h"

void waitAndDestroy::start() { world().destroy(&gameObject(), waitTime); }
