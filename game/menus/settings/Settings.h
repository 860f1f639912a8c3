#pragma once
// The settings panel's tabs: one section per tab, named like its tab
// button; tapping a tab shows the section of that name, hides every other
// one, and slides the selector image to the tapped button. The tabs are
// "Control", "Sound", "Account", "Graphics", "Language" and
// "Reset Compaign Settings".
//
// Named methods (tab buttons, each with itself as the argument):
// "setSectionAgainstButton", "selectSettingSection".

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class StickWithItUI;

class Settings : public eng::Behaviour {
 public:
  static constexpr std::array<std::string_view, 6> kTabs = {"Control",  "Sound",    "Account",
                                                            "Graphics", "Language", "Reset Compaign Settings"};

  /// One section per tab, named like its tab.
  std::vector<eng::Handle<eng::GameObject>> settingSections;
  /// Follows the tapped tab.
  eng::Handle<StickWithItUI> buttonSelectorImage;

  Settings();

  /// Shows the section named like `button` and hides every other one; a
  /// name that matches no section hides them all.
  void setSectionAgainstButton(eng::GameObject* button);
  /// Compares the button's name with the tab names, and does nothing more.
  void selectSettingSection(eng::GameObject* button);
};
