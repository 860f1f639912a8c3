#pragma once
// The level organiser of the sniper scene "Story and Sniper mode". The scene
// holds every sniper level as its own level root, inactive until the
// organiser switches the played one on. Levels 1 to 14 play as themselves;
// 15 to 20 replay an earlier level drawn when the level loads (never 8 or
// 14). The organiser publishes the played level in
// LevelSelectionHandlerV2::sniperModeLevelSelected, removes the other
// roots, runs the common level start, turns the first-person player into a
// fixed sniper post and then switches the played root on, which starts its
// first objective.

#include <string>

#include "game/level/entry/LevelsOrganizer.h"

class PreGamePlayAnimationControler;

class SniperModeOrganizer : public LevelsOrganizer {
 public:
  /// Sniper levels from this one replay an earlier level.
  static constexpr int kFirstReplayLevel = 15;
  /// The level roots the scene must hold.
  static constexpr int kLevelRoots = 14;

  /// The briefing typewriter panel; its first text in children receives
  /// the briefing texts.
  eng::Handle<eng::GameObject> typeWriterObject;

  SniperModeOrganizer();
  void start() override;

  /// The level played for selected level `selected`: itself up to 14; from
  /// 15 a uniform draw from 1 to 13 where a draw of 8 is drawn again from 1
  /// to 7 (so 8 and 14 are never replayed).
  static int playedLevelFor(int selected);

  /// The start step (game time).
  eng::Routine sniperStartStep();
  /// Freezes the first-person player in place as a sniper post.
  void setPlayerForSniperMode();
  void enableTypeWriter(const PreGamePlayAnimationControler& preGamePlayAnimationControler);
  void enableTypeWriter(const std::string& breifingText);
  /// Game time: 2 s, then the opening briefing of the level played.
  eng::Routine typeWriterInitialCoroutine();
};
