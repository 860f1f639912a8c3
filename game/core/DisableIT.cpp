#include "game/core/DisableIT.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/soldiers/AnimationScript.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kSniperMode = 3;
constexpr float kLevelMusicVolume = 0.3f;

}  // namespace

void DisableIT::onEnable() {
  stopRoutine("switchOver");
  startRoutine(switchOver(), "switchOver");
}

eng::Routine DisableIT::switchOver() {
  if (LevelSelectionHandlerV2::modeSelected == kSniperMode)
    co_await eng::waitSeconds(time);
  else
    co_await eng::waitRealSeconds(time);
  for (const auto& c : components)
    if (eng::Behaviour* b = c.get(); b && !b->enabled()) b->setEnabled(true);
  if (!disableOwnGameObject) co_return;
  gameObject().setActive(false);
  if (!isMainMenu) restartLevelMusic();
}

void DisableIT::restartLevelMusic() {
  // Scenes without a level hub (or a hub without music) have nothing to restart.
  AccessibleObjectsHandler* hub = world().findObjectOfType<AccessibleObjectsHandler>();
  if (!hub) return;
  eng::AudioSource* music = hub->sfxData.musicAudioSource.get();
  if (!music) return;
  music->setEnabled(true);
  music->play();
  music->volume = kLevelMusicVolume;
}

void DisableIT::onDisable() {
  // A soldier's animated body lives apart from its root: it goes with the
  // object this switches off.
  if (const Marlowen::AnimationScript* anim = getComponent<Marlowen::AnimationScript>())
    if (eng::Transform* body = anim->myAIBodyTransform.get()) world().destroy(&body->gameObject());
}
