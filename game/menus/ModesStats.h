#pragma once
// Picks one of the mode screen's three layouts by the remote switch
// "mode_variation" each time its object is shown: "eleven" layout 0,
// "twelve" layout 1, "thirteen" layout 2, any other value (the empty value
// before one is active included) layout 0. The remote value is compared in
// lower case; the inspector test value `mode_setting`, which overrides it
// while `isTest` is set, as typed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ModesStats : public eng::Behaviour {
 public:
  /// The three layouts of the mode screen.
  std::vector<eng::Handle<eng::GameObject>> Variations;
  /// Inspector test value.
  std::string mode_setting;
  /// The remote value read last, in lower case.
  std::string modevalue;
  bool isTest = false;

  void onEnable() override;

  /// The layout a value selects.
  static int layoutFor(const std::string& value);

 private:
  void showLayout(int layout);
};
