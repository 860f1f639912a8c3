#pragma once
// The device tier: every device is sorted into a tier, 1 (weak) to 6, or 8
// above them (there is no 7), from its total memory, a list of known weak
// models and the free memory at start. The tier gates adverts, analytics,
// effects, voices, the camera's far clip and the frame rate; the readers
// below are the thresholds the rest of the game applies.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class deviceinfo : public eng::Behaviour {
 public:
  /// 0 until computed; 1 to 6 or 8 afterwards.
  static inline int deviceLevel = 0;
  /// The component created last.
  static inline eng::Handle<deviceinfo> Instance;

  /// Also set the target frame rate.
  bool setTargetFps = false;
  /// Target frame rate above tier 3; set to 30 on lower tiers.
  int targetFPS = 50;
  /// Use deviceLevelSimulation instead of measuring the device.
  bool simulateAndTest = false;
  int deviceLevelSimulation = 5;
  /// Model-name fragments (case-sensitive) of devices that are always tier 1.
  std::vector<std::string> BadDevices;

  /// Total memory (MB) below which a device is always weak.
  static constexpr int kWeakMemoryMb = 1200;
  /// Free memory (MB) below which a device is weak; 0 means the query failed.
  static constexpr float kWeakFreeMemoryMb = 400.0f;

  /// Computes the tier, sets the quality level and (when asked) the target
  /// frame rate.
  void awake() override;
  /// Computes deviceLevel and logs "deviceLevel: " with it.
  void setdeviceLevel();
  /// Weak total memory, a listed model, or little free memory.
  bool IsBadDevice() const;
  /// The tier of a total memory by band, before the weak-device rule.
  static int tierForMemory(int totalMemoryMb);
  /// Sets the engine's quality level from deviceLevel.
  static void setQualityLevel();

  // --- What the tier allows (thresholds as the readers apply them) --------
  /// Adverts exist at all: the advertising manager fills the slots, starts
  /// the advertising kit and the app-open adverts.
  static bool adsOn() { return deviceLevel >= 2; }
  /// The analytics kit is started; events are dropped otherwise.
  static bool analyticsOn() { return deviceLevel > 0; }
  /// The level-start low-frame-rate check runs.
  static bool lowFpsCheckRuns() { return deviceLevel > 1; }
  static bool radioVoicesOn() { return deviceLevel > 3; }
  static bool killVoiceOn() { return deviceLevel >= 4; }
  /// The level environment keeps its details (else solid sky, far clip 71
  /// and fog).
  static bool environmentDetailsOn() { return deviceLevel > 2; }
  /// Optional effect holders and the main menu's effects; the menu forces
  /// its effect toggles off otherwise.
  static bool effectsOn() { return deviceLevel > 2; }
  /// The gun screen forces its effect toggles off when it starts.
  static bool gunScreenEffectsForcedOff() { return deviceLevel < 2; }
  /// The hub's post-kill extras (the second variant also needs a random
  /// draw from 0 to 4 above 1).
  static bool postKillExtrasOn() { return deviceLevel > 3; }
  static bool enemyDissolveOn() { return deviceLevel >= 3; }
  /// Tracers; below this the muzzle flash object is turned off.
  static bool tracersOn() { return deviceLevel > 2; }
  static bool bloodOnHitsOn() { return deviceLevel > 3; }
  static bool muzzleLightOn() { return deviceLevel > 5; }
  /// Impact particles and sounds (any tier in the sniper mode), shells,
  /// muzzle smoke and barrel smoke.
  static bool heavyWeaponEffectsOn() { return deviceLevel > 6; }
  static bool bulletMarksOn() { return deviceLevel >= 9; }
  /// The level start camera's far clip: 71 on weak devices, else 150 (500
  /// in the sniper mode).
  static float levelStartFarClip(bool sniperMode) { return deviceLevel < 3 ? 71.0f : sniperMode ? 500.0f : 150.0f; }
  /// The level organiser's extra details.
  static bool organiserDetailsOn() { return deviceLevel > 6; }
  /// The sniper mode's low settings (the reader adds the low frame rate).
  static bool sniperLowSettings() { return deviceLevel < 3; }
  static bool sniperParticlesOn() { return deviceLevel > 3; }
  /// The sniper pause's advert memory protocol.
  static bool sniperPauseProtocolOn() { return deviceLevel > 2; }
  /// Team-deathmatch kill-feed entries are created.
  static bool killFeedOn() { return deviceLevel > 2; }
};
