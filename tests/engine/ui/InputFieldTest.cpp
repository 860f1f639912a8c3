/*
 * Types into an input field that has a limit, a text component and a placeholder, and checks that
 * the three agree and that the end of the edit is reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "tests/support/SimHarness.h"

namespace eng {
namespace {

TEST(InputField, typing_respects_the_limit_mirrors_the_text_and_ends_the_edit) {
  test::SimHarness h;
  World& w = h.world();
  GameObject& canvas = w.create("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& field = w.create("playerNameInputField", &canvas.transform());
  Text& shown = w.create("Text", &field.transform()).addComponent<Text>();
  Text& placeholder = w.create("Placeholder", &field.transform()).addComponent<Text>();
  InputField& input = field.addComponent<InputField>();
  input.textComponent = &shown;
  input.placeholder = &placeholder;
  input.characterLimit = 8;
  placeholder.text = "Soldier";
  std::vector<std::string> ended;
  input.onEndEdit.addListener([&](std::string s) { ended.push_back(s); });

  // The name has 11 characters and the limit is 8, so the last three are cut before the text is
  // shown or reported.
  EXPECT_EQ(input.type("Marshwalker"), ClickStatus::Clicked);
  EXPECT_EQ(input.text(), "Marshwal");
  EXPECT_EQ(shown.text, "Marshwal");
  EXPECT_FALSE(placeholder.enabled());
  EXPECT_EQ(ended, (std::vector<std::string>{"Marshwal"}));

  // Emptying the text from code brings the placeholder back but ends no edit, so the list still
  // has one entry at the end.
  input.setText("");
  EXPECT_TRUE(placeholder.enabled());
  input.interactable = false;
  EXPECT_EQ(input.type("Other"), ClickStatus::NotInteractable);
  EXPECT_EQ(input.text(), "");
  EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace eng
