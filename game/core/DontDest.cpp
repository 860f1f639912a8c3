#include "game/core/DontDest.h"

#include "engine/core/World.h"

void DontDest::awake() {
  if (_Instance) {
    world().destroy(&gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  _Instance = this;
}
