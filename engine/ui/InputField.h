#pragma once
// A one-line text entry. The text never grows past characterLimit (0: no
// limit); the text component mirrors it, and the placeholder is shown while
// it is empty. `onEndEdit` fires when the player finishes editing.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class InputField final : public Selectable {
 public:
  Handle<Text> textComponent;
  Handle<Text> placeholder;
  int characterLimit = 0;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string text) { set(std::move(text), true); }
  void setTextWithoutNotify(std::string text) { set(std::move(text), false); }

  /// A player's edit: taps the field, replaces its text with `typed` and
  /// ends the edit.
  ClickStatus type(std::string typed);

  void start() override { refresh(); }

 private:
  void set(std::string text, bool notify);
  void refresh();

  std::string text_;
};

}  // namespace eng
