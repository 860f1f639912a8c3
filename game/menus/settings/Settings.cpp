#include "game/menus/settings/Settings.h"

#include "engine/core/Transform.h"
#include "game/menus/StickWithItUI.h"

namespace {

eng::GameObject* objectOf(const eng::Arg& a) {
  if (auto* const* o = std::any_cast<eng::GameObject*>(&a)) return *o;
  if (const auto* h = std::any_cast<eng::Handle<eng::GameObject>>(&a)) return h->get();
  return nullptr;
}

}  // namespace

Settings::Settings() {
  method("setSectionAgainstButton", [this](const eng::Arg& a) { setSectionAgainstButton(objectOf(a)); });
  method("selectSettingSection", [this](const eng::Arg& a) { selectSettingSection(objectOf(a)); });
}

void Settings::setSectionAgainstButton(eng::GameObject* button) {
  if (!button) return;
  if (StickWithItUI* selector = buttonSelectorImage.get()) selector->setTarget(&button->transform());
  for (const auto& section : settingSections)
    if (eng::GameObject* s = section.get()) s->setActive(s->name == button->name);
}

// Bound beside the switch on the tab buttons; the match of a tab name
// leads nowhere, so nothing is done.
void Settings::selectSettingSection(eng::GameObject*) {}
