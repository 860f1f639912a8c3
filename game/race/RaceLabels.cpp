/*
 * Wraps access to labels and objects so that callers may pass empty handles: setLabel and show
 * then do nothing, and labelInt returns the fallback. Both number readers accept a text only when
 * from_chars consumes all of it.
 */
#include "game/race/RaceLabels.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace race {

int labelInt(const eng::Handle<eng::Text>& label, int fallback, const char* what) {
  const eng::Text* t = label.get();
  if (!t) {
    eng::Log::warning(std::string("race: no ") + what + " label; using " + std::to_string(fallback));
    return fallback;
  }
  int value = 0;
  const char* first = t->text.data();
  const char* last = first + t->text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // Both tests are needed: ec catches text that does not start with a number and values too large
  // for int, while end catches leftovers, so "3 laps" gives the fallback. Leading spaces are not
  // skipped, so " 3" fails too.
  if (ec != std::errc() || end != last) {
    eng::Log::warning(std::string("race: the ") + what + " label \"" + t->text + "\" holds no number; using " +
                      std::to_string(fallback));
    return fallback;
  }
  return value;
}

void setLabel(const eng::Handle<eng::Text>& label, const std::string& text) {
  if (eng::Text* t = label.get()) t->text = text;
}

void show(const eng::Handle<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.get()) o->setActive(on);
}

int trailingNumber(const std::string& name, size_t from) {
  // Checked before the pointers are formed. With from at 3, "Chk12" gives 12, while "Chk" and
  // "Chk1a" give -1.
  if (from >= name.size()) return -1;
  int value = 0;
  const char* first = name.data() + from;
  const char* last = name.data() + name.size();
  auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last ? value : -1;
}

}  // namespace race
