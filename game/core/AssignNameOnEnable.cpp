/*
 * Upper-cases a copy of the object's name, so the object itself is not renamed.
 */
#include "game/core/AssignNameOnEnable.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void AssignNameOnEnable::onEnable() {
  eng::Text* label = name.get();
  if (!label) return;
  std::string upper = gameObject().name;
  // toupper() is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  label->text = upper;
}
