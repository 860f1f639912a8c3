#pragma once
// Each time its object becomes active, waits `time` seconds (game time in the
// sniper mode, real time otherwise, so a paused level still counts), switches
// on its components and, with `disableOwnGameObject`, deactivates its own
// object; outside the main menu it then restarts the level hub's music at
// volume 0.3. Deactivating the object ends a wait that has not finished,
// and takes a soldier's detached animated body on it away.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class DisableIT : public eng::Behaviour {
 public:
  bool disableOwnGameObject = true;
  /// The object is in the main menu: no level music restart.
  bool isMainMenu = false;
  /// Seconds before switching.
  float time = 3.0f;
  /// Switched on when off; missing entries are skipped.
  std::vector<eng::Handle<eng::Behaviour>> components;

  void onEnable() override;
  /// Destroys the animated body of a soldier on this object.
  void onDisable() override;

 private:
  eng::Routine switchOver();
  void restartLevelMusic();
};
