#include "game/race/Continue.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/race/RaceLabels.h"

Continue::Continue() {
  method("Play", [this] { Play(); });
  method("Restart", [this] { Restart(); });
}

void Continue::Play() {
  eng::Log::info("race: start");
  // The bots' manager wakes first, so the checkpoints and the placing find
  // only the cars still racing when they start.
  race::show(BotsSelected, true);
  race::show(RaceUI, true);
  race::show(Countdown, true);
  race::show(Checkpoints, true);
  race::show(LapsSelected, true);
  race::show(LapsBotsPanel, false);
  race::show(FinishCamera, false);
}

void Continue::Restart() { world().loadScene(world().activeScene().buildIndex); }
