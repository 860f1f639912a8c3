#pragma once
// The boss scene's sound effects by number: effect n is clip gameSFX[n]
// played on audioSource[n] (the sources on the manager's own object, in
// their order), or once at a world position on a source of its own.
// 1 a death (soldier or player), 2 an enemy soldier's shot, 3 a hit on a
// vehicle, helicopter, ship, barrel or the boss vehicle, 4 a barrel's,
// helicopter's, ship's or tank's death, 7 the player's reload, 8 and 9 the
// player hit at 1100 and 700 health, 10 a rocket launch, 15 a helicopter's
// waypoint.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

class AudioManagerBossMode : public eng::Behaviour {
 public:
  static inline eng::Handle<AudioManagerBossMode> _instance;

  std::vector<eng::AudioClip> gameSFX;
  std::vector<eng::Handle<eng::AudioSource>> audioSource;

  AudioManagerBossMode();
  void awake() override;
  void start() override;

  /// Effect `index` once on its own source; plays of one effect overlap.
  void PlaySFX(int index);
  /// Effect `index` once at `position`.
  void PlaySFX(int index, eng::Vec3 position);
};
