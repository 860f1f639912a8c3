/*
 * Shows a wound at death, but only on a part hit hard enough in that same frame.
 */
#include "game/level/soldiers/DismembermentScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/soldiers/HitBox.h"

namespace Marlowen {

DismembermentScript::DismembermentScript() { method("OnAIDeath", [this] { OnAIDeath(); }); }

void DismembermentScript::OnAIDeath() {
  const HitBox* box = myHitBox.get();
  // Damage equal to damageMinimum counts: by default 50 passes and 49 does not. The material swap
  // needs no effect or spawn point.
  if (!isEnabled || !box || box->damageTakenThisFrame < damageMinimum) return;
  if (eng::Renderer* r = myRenderer.get()) r->sharedMaterials = materialSet;
  eng::Transform* at = effectSpawn.get();
  if (effect.empty() || !at) return;
  world().instantiate(effect, at->position(), at->rotation(), shouldParentEffectToSpawn ? at : nullptr);
}

}  // namespace Marlowen
