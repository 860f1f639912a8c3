/*
 * Writes the label once at start; an object without a text component is skipped.
 */
#include "game/core/GetVersion.h"

#include "engine/core/Platform.h"
#include "engine/ui/Text.h"

void GetVersion::start() {
  if (auto* label = getComponent<eng::Text>()) label->text = "Version " + eng::Platform::appVersion();
}
