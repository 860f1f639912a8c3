/*
 * Reads the current y angle back before writing, so turns made elsewhere about that axis are kept.
 */
#include "game/core/ResetXtoWorldZero.h"

#include "engine/core/Transform.h"

void ResetXtoWorldZero::fixedUpdate() { transform().setEulerAngles({0.0f, transform().eulerAngles().y, 0.0f}); }
