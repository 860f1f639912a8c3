/*
 * Logs a warning naming the method and the object when a UI binding finds no such method.
 */
#include "engine/ui/UiEvent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng::detail {

void reportMissingUiMethod(const Behaviour& target, std::string_view method) {
  Log::warning(fmt::format("UI event: no method '{}' on '{}'", method, target.gameObject().name));
}

}  // namespace eng::detail
