#pragma once
// The organiser of a boss level. When the scene starts it places the
// player at the post of the boss index, makes the level's copy of the
// shared gameplay template (its hub brings the pause, win and loss panels
// of every classic level) with the boss reward of 9000, and shows the post.
// It pauses and resumes the boss level, hands the win and the loss to the
// hub's sequences, and holds the two stop flags that freeze the level:
//
//   running: bossModePaused false, bossModeStopped false
//   paused:  bossModePaused true (the hub's pause also stops time)
//   over:    bossModeStopped true (won or lost; complete and failed run once)
//
// It also makes the soldiers trucks unload and the helicopters and aircraft
// of the waves, and is the player's damage entry: applyDamageOnPlayer sends
// "Applydamage" (float) to playerHealth.
//
// Named methods: "bossModeInit", "enableData", "instantiateGamePlayData",
// "pause", "resume", "enablePauseButton", "stopHeliSounds",
// "resumeHeliSounds", "complete", "failed", "applyDamageOnPlayer" (float),
// "generateSurpriseHeli", "enableCustomUISettingPanel",
// "disableCustomUISettingPanel"; "GenerateSoldier", "GenerateSoldierRocket",
// "truck" and "generateParashootDropAircraft" take a transform.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
class Button;
class Camera;
class GameObject;
class Transform;
}  // namespace eng

struct ScriptableObj;

class BossModeOrganizer : public eng::Behaviour {
 public:
  /// The organiser of the running boss level; empty in every other level,
  /// so its presence marks a boss level.
  static inline eng::Handle<BossModeOrganizer> instance;
  /// Boss-mode pause: soldiers, guns and launchers freeze.
  static inline bool bossModePaused = false;
  /// The level is over: boss-mode soldiers stop acting.
  static inline bool bossModeStopped = false;

  /// The boss scene's touch-layout editor panel.
  eng::Handle<eng::GameObject> customizableUIRef;
  /// The boss HUD's pause button.
  eng::Handle<eng::Button> pauseButton;
  /// Engine sounds the current helicopters registered.
  eng::Handle<eng::AudioSource> heliFireAudioSource;
  eng::Handle<eng::AudioSource> heliParaShootAudioSource;
  /// One player post per boss index.
  std::vector<eng::Handle<eng::Transform>> playerPositions;
  /// Templates of the drop aircraft and of the surprise helicopter.
  std::string parashootAirCraft;
  std::string surpriseHali;
  /// The player rig at the post.
  eng::Handle<eng::Transform> playerControlTransform;
  std::shared_ptr<const ScriptableObj> scriptableObj;
  /// The level's copy of the gameplay template.
  eng::Handle<eng::GameObject> temp;
  /// The player's camera, handed to the HUD navigation kit.
  eng::Handle<eng::Camera> mainCamera;
  /// The player's health: it takes "Applydamage" (float) and reports the
  /// player's death through failed().
  eng::Handle<eng::Behaviour> playerHealth;
  /// The boss HUD canvas (counters, pause button).
  eng::Handle<eng::GameObject> gpCanvas;
  /// The post is manned by the gameplay template's first-person player with
  /// its guns and touch controls: the copy keeps that player, which becomes
  /// the player rig, the director's aim point and the health the soldiers
  /// hurt (through a PostPlayerHealth on it).
  bool firstPersonAtPost = false;

  BossModeOrganizer();
  void awake() override;
  void start() override;

  void bossModeInit();
  void enableData();
  void instantiateGamePlayData();
  void pause();
  void resume();
  void enablePauseButton();
  void stopHeliSounds();
  void resumeHeliSounds();
  /// The win: the hub's win sequence, unless the level is already over.
  void complete();
  /// The loss: the hub's loss sequence, unless the level is already over.
  void failed();
  void applyDamageOnPlayer(float damage);
  /// A foot soldier (a rocket soldier) at the point's x and y and its z
  /// plus 0 or -1, with its rotation.
  void GenerateSoldier(eng::Transform* point);
  void GenerateSoldierRocket(eng::Transform* point);
  /// Real time: six soldiers at the point, 0.5 s apart, the third a rocket soldier.
  void truck(eng::Transform* point);
  eng::Routine EnemyFromJeep(eng::Handle<eng::Transform> point);
  void generateSurpriseHeli();
  void generateParashootDropAircraft(eng::Transform* pos);
  void enableCustomUISettingPanel();
  void disableCustomUISettingPanel();

 private:
  void spawnSoldier(int kind, eng::Transform* point);
  void stopGunAnimation();
  void manPostWithFirstPersonPlayer();
  eng::Routine hudOnAtPost();
};
