/*
 * Ends the race on the first trigger entry: it disables its own box, swaps the race's screen
 * objects for the finish view, then reads the place label to choose a panel. The entering car is
 * only logged; it does not decide the result.
 */
#include "game/race/RaceFinish.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/race/RaceLabels.h"

void RaceFinish::onTriggerEnter(eng::Collider& other) {
  // The finish fires once.
  if (eng::BoxCollider* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  race::show(FinishCam, true);
  race::show(PauseButton, false);
  race::show(Panel1, false);
  race::show(Panel2, false);
  race::show(ViewModes, false);
  const eng::Text* place = PosDisplay.get();
  const std::string shown = place ? place->text : std::string();
  eng::Log::info("race: " + other.gameObject().name + " crossed the finish; the player is " + shown);
  // The match is exact, so any other text counts as a loss, and so does a missing label.
  if (shown == "1st Place") {
    race::show(FinishPanelWin, true);
    race::show(FinishPanelLose, false);
    eng::Log::info("race: won");
  } else {
    race::show(FinishPanelWin, false);
    race::show(FinishPanelLose, true);
    // Volume and time scale are global, so they stay at 0 until something such as
    // TimeScript::TimeScale1 sets them back.
    eng::AudioListener::setVolume(0.0f);
    eng::Time::setTimeScale(0.0f);
    eng::Log::info("race: lost");
  }
}
