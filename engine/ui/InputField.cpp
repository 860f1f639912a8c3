/*
 * Keeps the stored text, its display and its placeholder in step. Both setters and a player's edit
 * go through set(), which cuts, compares, stores, refreshes and then notifies.
 */
#include "engine/ui/InputField.h"

namespace eng {

void InputField::set(std::string text, bool notify) {
  if (characterLimit > 0 && static_cast<int>(text.size()) > characterLimit) text.resize(characterLimit);
  // Compared after the cut: with limit 3, "abcd" over "abc" fires no change event.
  if (text == text_) return;
  text_ = std::move(text);
  refresh();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

ClickStatus InputField::type(std::string typed) {
  const ClickStatus reached = reach();
  if (reached != ClickStatus::Clicked) return reached;
  onPointerDown();
  if (!isInteractable()) return ClickStatus::NotInteractable;
  setText(std::move(typed));
  onEndEdit.invoke(text_);
  return ClickStatus::Clicked;
}

}  // namespace eng
