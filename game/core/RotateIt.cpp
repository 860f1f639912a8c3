#include "game/core/RotateIt.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateIt::update() { transform().rotate(transform().forward() * eng::Time::deltaTime() * speed, eng::Space::Self); }
