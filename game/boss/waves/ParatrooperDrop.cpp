/*
 * Releases paratroopers one by one through the live director, then removes its own object.
 */
#include "game/boss/waves/ParatrooperDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/boss/waves/ScriptableObj.h"
#include "game/boss/waves/WavesSystem.h"

void ParatrooperDrop::start() { startRoutine(run(), "run"); }

eng::Routine ParatrooperDrop::run() {
  for (int i = 0; i < count; ++i) {
    // No wait before the first: six drops one second apart take five seconds.
    if (i > 0) co_await eng::waitRealSeconds(interval);
    WavesSystem* director = WavesSystem::instance.get();
    // Checked again after each wait; leaving the loop still reaches the destroy below.
    if (!director) break;
    // With spacing 1.5, the third drop (i = 2) lands 3 metres ahead.
    const eng::Vec3 at = transform().position() + transform().forward() * (spacing * static_cast<float>(i));
    director->spawnKind(ScriptableObj::Paratrooper, at, transform().rotation());
  }
  world().destroy(&gameObject());
}
