/*
 * Steps the enabled effect components of one world in three passes per frame. Each pass goes
 * through its registries in a set order and hands a component the scaled or the real time step, as
 * its own flag asks. live() returns a copied list, so callbacks may enable or disable components
 * during a loop; one added to the registry being walked gets its first step on the next pass.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraPathPlayer.h"
#include "engine/render/CameraShake.h"
#include "engine/render/CollectEffect.h"
#include "engine/render/Dissolve.h"
#include "engine/render/FloatingHealthBar.h"
#include "engine/render/HudNavigation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineMover.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

float RenderSystem::delta(bool unscaled) const {
  const TimeState& t = world_.time();
  return unscaled ? t.unscaledDeltaTime : t.deltaTime;
}

// Shakes are restored without the enabled check the other passes make, so one that is inactive but
// still registered also gives back its camera's pose.
void RenderSystem::beginFrame() {
  for (CameraShake* s : shakes.live()) s->restore();
}

void RenderSystem::update() {
  // Each component is checked again before its step: an earlier one's
  // callback may have switched it off.
  for (ParticleSystem* p : particles.live())
    if (p->isActiveAndEnabled()) p->step(delta(p->useUnscaledTime));
  for (Dissolve* d : dissolves.live())
    if (d->isActiveAndEnabled()) d->step(delta(d->useUnscaledTime));
  for (SplineMover* m : movers.live())
    if (m->isActiveAndEnabled()) m->step(delta(m->useUnscaledTime));
  for (CameraPathPlayer* c : cameraPaths.live())
    if (c->isActiveAndEnabled()) c->step(delta(c->useUnscaledTime));
  for (CollectEffect* c : collects.live())
    if (c->isActiveAndEnabled()) c->step(delta(c->useUnscaledTime));
}

void RenderSystem::lateUpdate() {
  for (TrailRenderer* t : trails.live())
    if (t->isActiveAndEnabled()) t->step(delta(t->useUnscaledTime));
  for (CameraShake* s : shakes.live())
    if (s->isActiveAndEnabled()) s->apply(delta(s->useUnscaledTime));
  for (FloatingHealthBar* b : healthBars.live())
    if (b->isActiveAndEnabled()) b->follow();
  // Indicators last, so they see cameras where they are drawn from.
  HudNavigation* kit = HudNavigation::instance();
  // Without a kit, or with the element switched off, the readout goes back to its defaults, so it
  // can't keep showing the last refreshed values.
  for (HudNavElement* e : hudElements.live()) {
    if (kit && e->isActiveAndEnabled())
      kit->refresh(*e);
    else
      e->readout_ = HudNavReadout{};
  }
}

}  // namespace eng
