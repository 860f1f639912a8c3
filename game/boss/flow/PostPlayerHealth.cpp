/*
 * Takes boss-mode damage off the first-person player's own hit points and turns the fatal hit into
 * the organiser's loss.
 */
#include "game/boss/flow/PostPlayerHealth.h"

#include <string>

#include "engine/core/Log.h"
#include "game/boss/flow/AudioManagerBossMode.h"
#include "game/boss/flow/BossModeOrganizer.h"
#include "game/level/hub/AccessibleObjectsHandler.h"
#include "game/player/body/FPSPlayer.h"

namespace {
constexpr int kDeathSound = 1;
}

PostPlayerHealth::PostPlayerHealth() {
  method("Applydamage", [this](const eng::Arg& a) { Applydamage(eng::argFloat(a)); });
}

void PostPlayerHealth::Applydamage(float damage) {
  FPSPlayer* p = player.get();
  if (!p || isDead || BossModeOrganizer::bossModeStopped) return;
  // An invulnerable player loses nothing, but the call still goes on to refresh the bar.
  if (!p->invulnerable) p->hitPoints -= damage;
  if (AccessibleObjectsHandler* hub = AccessibleObjectsHandler::Instance.get()) hub->updateHealthBar(p->hitPoints);
  if (p->hitPoints > 0.0f) return;
  p->hitPoints = 0.0f;
  // Set before failed() is called, so a further hurt returns at the guard and cannot report the
  // loss twice.
  isDead = true;
  eng::Log::info("boss level: the player at the post is dead");
  if (AudioManagerBossMode* sounds = AudioManagerBossMode::_instance.get()) sounds->PlaySFX(kDeathSound);
  if (BossModeOrganizer* organizer = BossModeOrganizer::instance.get()) organizer->failed();
}
