#include "game/core/DisableIT.h"

#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kSniperMode = 3;
constexpr float kLevelMusicVolume = 0.3f;

// The hub's music source lives in its sound data (a handle or a pointer); a
// hub without sound data has no music to restart.
template <class Hub>
eng::AudioSource* musicSourceOf(Hub& hub) {
  if constexpr (requires { hub.sfxData.musicAudioSource; }) {
    auto& source = hub.sfxData.musicAudioSource;
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(source)>>)
      return source;
    else
      return source.get();
  } else {
    return nullptr;
  }
}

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
  eng::AudioSource* music = musicSourceOf(*hub);
  if (!music) return;
  music->setEnabled(true);
  music->play();
  music->volume = kLevelMusicVolume;
}
