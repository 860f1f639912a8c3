#pragma once
// The dead body dissolves away: "invokeDisolveMethod" (sent by the kill
// step) runs "disolveMethod" 1 s later, which plays the dissolve of every
// DessolveAnimationScript under the body (not in team deathmatch once the
// match has ended). DisableColliders does the same from a scene binding.
//
// A DessolveAnimationScript drives the cutout clip of one material of its
// renderer ("_DissolveAmount", 0 whole, 1 gone) by 0.02 every 0.02 s of
// game time. Devices of tier below 3 do not dissolve: the body simply goes
// when its time is up. Materialising (team deathmatch spawns) runs the clip
// back from 1 to 0.5, holds `holdBeforeMaterialised` seconds (the spawn
// protection's length less 0.5, set by the team-deathmatch spawn), then to
// 0; classic and sniper levels never materialise.
//
// Named methods: Dessolve "invokeDisolveMethod", "disolveMethod";
// DisableColliders "invokeDisableColliders", "disableCollidersMethod";
// DessolveAnimationScript "playDessolveAnimation", "playUndessolveAnimation"
// (bool isPlayer).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Material;
}

class Dessolve : public eng::Behaviour {
 public:
  Dessolve();
  void invokeDisolveMethod() { invoke("disolveMethod", 1.0f); }
  void disolveMethod();
};

class DisableColliders : public eng::Behaviour {
 public:
  DisableColliders();
  void invokeDisableColliders() { invoke("disableCollidersMethod", 1.0f); }
  void disableCollidersMethod();
};

class DessolveAnimationScript : public eng::Behaviour {
 public:
  /// Which material of the renderer dissolves.
  int matIndex = 0;
  /// The material being driven.
  eng::Material* material = nullptr;
  /// Seconds the materialising holds at half before it finishes.
  float holdBeforeMaterialised = 0.0f;

  static constexpr const char* kClip = "_DissolveAmount";

  DessolveAnimationScript();
  void onEnable() override { playUndessolveAnimation(true); }

  void playDessolveAnimation();
  void playUndessolveAnimation(bool isPlayer);

 private:
  eng::Routine dissolve();
  eng::Routine undissolve(bool isPlayer);
  /// The renderer's material, taken afresh; null without one.
  eng::Material* take();
};
