/*
 * Fades bodies out and back in by stepping one shader value on a material. The two body components
 * only pass a named call down to the DessolveAnimationScript parts beneath them, unless the match
 * has ended. Each part checks that it is active and that the device tier allows the effect,
 * fetches its material through take() and then starts a routine that does the stepping. Failures
 * in that setup are logged, and the part is left as it is.
 */
#include "game/level/soldiers/Dessolve.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/deviceinfo.h"
#include "game/level/tdm/TDMManager.h"
#include "game/menus/LevelSelectionHandlerV2.h"

namespace {

constexpr int kClassic = 1;
constexpr int kSniper = 3;
constexpr int kLowestTierThatDissolves = 3;
constexpr float kStep = 0.02f;
/// Slack for the sum of steps: fifty steps of 0.02 make 1.
constexpr float kSlack = 1e-4f;

// Without a TDMManager there is no match to end, so this is false and bodies dissolve.
bool matchOver() {
  const TDMManager* match = TDMManager::Instance.get();
  return match && match->matchEnded;
}

void dissolveUnder(eng::GameObject& body) {
  if (matchOver()) return;
  // Parts that are inactive in the hierarchy return at once from playDessolveAnimation.
  for (DessolveAnimationScript* part : body.getComponentsInChildren<DessolveAnimationScript>(true))
    part->playDessolveAnimation();
}

}  // namespace

Dessolve::Dessolve() {
  method("invokeDisolveMethod", [this] { invokeDisolveMethod(); });
  method("disolveMethod", [this] { disolveMethod(); });
}

void Dessolve::disolveMethod() { dissolveUnder(gameObject()); }

DisableColliders::DisableColliders() {
  method("invokeDisableColliders", [this] { invokeDisableColliders(); });
  method("disableCollidersMethod", [this] { disableCollidersMethod(); });
}

void DisableColliders::disableCollidersMethod() {
  if (gameObject().layer() == 12) eng::Log::info("disableColliders() invoked on " + std::to_string(gameObject().layer()));
  dissolveUnder(gameObject());
}

DessolveAnimationScript::DessolveAnimationScript() {
  method("playDessolveAnimation", [this] { playDessolveAnimation(); });
  method("playUndessolveAnimation", [this](const eng::Arg& a) { playUndessolveAnimation(eng::argInt(a) != 0); });
}

// Throws when the renderer is absent or matIndex is out of range: with two materials only 0 and 1
// pass. Both callers catch this before a routine has started.
eng::Material* DessolveAnimationScript::take() {
  eng::Renderer* r = getComponent<eng::Renderer>();
  if (!r) throw std::runtime_error("no renderer on " + gameObject().name);
  if (matIndex < 0 || matIndex >= r->materialCount())
    throw std::runtime_error("no material " + std::to_string(matIndex) + " on " + gameObject().name);
  return r->material(static_cast<size_t>(matIndex));
}

void DessolveAnimationScript::playDessolveAnimation() {
  if (!gameObject().activeInHierarchy()) return;
  try {
    if (deviceinfo::deviceLevel < kLowestTierThatDissolves) return;
    material = take();
    startRoutine(dissolve(), "dissolve");
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception cought safely: ") + e.what());
  }
}

eng::Routine DessolveAnimationScript::dissolve() {
  float clip = 0.0f;
  material->setFloat(kClip, clip);
  // The slack ends the loop after fifty steps, about one second, even if the rounded sum lands
  // just under 1. Going inactive also ends it.
  while (clip < 1.0f - kSlack && gameObject().activeInHierarchy()) {
    co_await eng::waitSeconds(kStep);
    clip += kStep;
    if (material) material->setFloat(kClip, clip);
  }
}

void DessolveAnimationScript::playUndessolveAnimation(bool isPlayer) {
  if (!gameObject().activeInHierarchy()) return;
  try {
    const int mode = LevelSelectionHandlerV2::modeSelected;
    // onEnable comes through here too, so these cases must leave before undissolve() sets the clip
    // to 1, or the body would start out invisible.
    if (mode == kClassic || mode == kSniper || deviceinfo::deviceLevel < kLowestTierThatDissolves) return;
    material = take();
    startRoutine(undissolve(isPlayer), "undissolve");
  } catch (const std::exception& e) {
    eng::Log::info(std::string("Exception cought safely: ") + e.what());
  }
}

eng::Routine DessolveAnimationScript::undissolve(bool /*isPlayer*/) {
  float clip = 1.0f;
  material->setFloat(kClip, clip);
  // 25 steps bring the clip from 1 to 0.5, and 25 more after the hold bring it to 0. With a hold
  // of 1.5 s the whole takes about 2.5 s.
  while (clip > 0.5f + kSlack) {
    co_await eng::waitSeconds(kStep);
    clip -= kStep;
    if (material) material->setFloat(kClip, clip);
  }
  if (holdBeforeMaterialised > 0.0f) co_await eng::waitSeconds(holdBeforeMaterialised);
  while (clip > kSlack && gameObject().activeInHierarchy()) {
    co_await eng::waitSeconds(kStep);
    clip -= kStep;
    if (material) material->setFloat(kClip, clip);
  }
}
