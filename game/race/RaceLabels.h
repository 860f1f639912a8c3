#pragma once
// Small helpers the race's panels share: reading a label's integer (the
// race keeps its counts in its labels) and switching scene objects.

#include <string>

#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace race {

/// The integer a label shows; a label that holds none is logged (with
/// `what`) and reads as `fallback`.
int labelInt(const eng::Handle<eng::Text>& label, int fallback, const char* what);
void setLabel(const eng::Handle<eng::Text>& label, const std::string& text);
void show(const eng::Handle<eng::GameObject>& object, bool on);
/// The integer at the end of a name after `from` characters; -1 when there is none.
int trailingNumber(const std::string& name, size_t from);

}  // namespace race
