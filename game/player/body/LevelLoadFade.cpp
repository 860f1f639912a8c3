/*
 * Drives an image's alpha over game time to uncover or cover the screen. FadeAndLoadLevel colours
 * and activates the fade object, then starts one of two routines, which advance once per frame and
 * deactivate the object at their end. The fade-out also reads the selected mode, to call the
 * respawn before fading or the failure sequence after it.
 */
#include "game/player/body/LevelLoadFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {
// The screen stays covered this long into a level, whatever the fade length.
constexpr float kCoveredAtStart = 0.8f;
// The layer the fade is drawn on.
constexpr int kFadeLayer = 14;
}  // namespace

void LevelLoadFade::awake() {
  levelStartTime_ = eng::Time::time();
  if (!fadeImage) fadeImage = getComponent<eng::Image>();
}

eng::GameObject& LevelLoadFade::fadeObject() { return LevelLoadFadeobj ? *LevelLoadFadeobj : gameObject(); }

void LevelLoadFade::FadeAndLoadLevel(eng::Vec4 color, float fadeLength, bool fadeIn) {
  eng::GameObject& object = fadeObject();
  object.setLayer(kFadeLayer);
  if (eng::Image* image = fadeImage.get()) image->color = color;
  object.setActive(true);
  // Tested only after setActive, because the fade object may be this component's own object, which
  // has just been switched on.
  if (!isActiveAndEnabled()) return;
  startRoutine(fadeIn ? FadeInRoutine(fadeLength) : FadeOutRoutine(fadeLength), fadeIn ? "FadeIn" : "FadeOut");
}

eng::Routine LevelLoadFade::FadeInRoutine(float fadeLength) {
  float t = 0.0f;
  while (t < fadeLength) {
    // t stands still until 0.8 s after awake, so a 2 s fade started at once ends about 2.8 s into
    // the level.
    if (eng::Time::time() - levelStartTime_ > kCoveredAtStart) {
      t += eng::Time::deltaTime();
      if (eng::Image* image = fadeImage.get())
        image->setAlpha(fadeLength > 0.0f ? eng::math::clamp01(1.0f - t / fadeLength) : 0.0f);
    }
    co_await eng::nextFrame();
  }
  fadeObject().setActive(false);
}

eng::Routine LevelLoadFade::FadeOutRoutine(float fadeLength) {
  if (eng::Image* image = fadeImage.get()) image->setAlpha(0.0f);
  const int mode = LevelSelectionHandlerV2::modeSelected;
  // In team deathmatch the respawn starts with the fade; there is no failure.
  if (mode == 2) {
    if (TDMManager* match = TDMManager::Instance.get()) match->call("respawnPlayer");
  }
  float t = 0.0f;
  while (t < fadeLength) {
    t += eng::Time::deltaTime();
    if (eng::Image* image = fadeImage.get()) image->setAlpha(eng::math::clamp01(t / fadeLength));
    co_await eng::nextFrame();
  }
  if (mode == 1 || mode == 3) {
    if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->call("preFailedMethod");
  }
  // Holds the last frame of the fade for one more second of waiting before the object is hidden.
  co_await eng::waitSeconds(1.0f);
  fadeObject().setActive(false);
}
