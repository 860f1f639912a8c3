#pragma once
// The lap timer: minutes, seconds and tenths of the player's current lap,
// shown in three labels that read MM:SS.t together. The count and each lap
// start of the player set it back to zero.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class LapTimeManager : public eng::Behaviour {
 public:
  static inline int MinuteCount = 0;
  static inline int SecondCount = 0;
  /// Tenths of a second.
  static inline float MilliCount = 0.0f;
  static inline std::string MilliDisplay;

  eng::Handle<eng::Text> MinuteBox, SecondBox, MilliBox;

  void update() override;
  /// The three labels as one text, "MM:SS.t".
  std::string shown() const;
  static void resetTimer();
};
