/*
 * Keeps one holder alive across scene loads and builds gameplay and team-deathmatch copies from
 * templates known by name.
 */
#include "game/core/DontDest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"

void DontDest::awake() {
  // The handle empties with the holder's object, so the next copy to wake passes this test and
  // takes over.
  if (_Instance) {
    world().destroy(&gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  _Instance = this;
}

eng::GameObject* DontDest::instantiateGamePlayData(eng::Transform* parent) const {
  if (gamePlayDataTemplate.empty()) {
    eng::Log::error("the gameplay holder names no gameplay template");
    return nullptr;
  }
  eng::GameObject* copy = world().instantiate(gamePlayDataTemplate, parent);
  if (copy && gamePlayTouchControlsOff)
    for (eng::TouchButton* control : copy->getComponentsInChildren<eng::TouchButton>(true)) control->setEnabled(false);
  return copy;
}

eng::GameObject* DontDest::instantiateTdmManager() const {
  // The held object supplies only the pose; the copy itself is built from the named template.
  const eng::GameObject* held = tdmManagerGameObject.get();
  if (!held || tdmManagerTemplate.empty()) return nullptr;
  return world().instantiate(tdmManagerTemplate, held->transform().position(), held->transform().rotation());
}
