/*
 * Applies the flag once, on waking; later changes to it have no effect here.
 */
#include "game/core/LogsController.h"

#include "engine/core/Log.h"

void LogsController::awake() { eng::Log::setEnabled(_enableLogs); }
