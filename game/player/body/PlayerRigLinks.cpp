/*
 * Goes from the object tagged "MainCamera" to its CameraControl and on to that control's player
 * object, then collects the player's components. A gap on that path returns empty links; a
 * component absent from the player leaves just its own handle empty, so each handle needs its own
 * test.
 */
#include "game/player/body/PlayerRigLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/body/CameraControl.h"
#include "game/player/body/FPSPlayer.h"
#include "game/player/body/FPSRigidBodyWalker.h"
#include "game/player/body/Footsteps.h"
#include "game/player/body/InputControl.h"

PlayerRigLinks PlayerRigLinks::find() {
  PlayerRigLinks links;
  eng::GameObject* cam = eng::World::current().findWithTag("MainCamera");
  const CameraControl* control = cam ? cam->getComponent<CameraControl>() : nullptr;
  eng::GameObject* player = control ? control->playerObj.get() : nullptr;
  if (!player) return links;
  links.playerObj = player;
  links.walker = player->getComponent<FPSRigidBodyWalker>();
  links.player = player->getComponent<FPSPlayer>();
  links.input = player->getComponent<InputControl>();
  links.footsteps = player->getComponent<Footsteps>();
  return links;
}

bool PlayerRigLinks::isPlayer(const eng::Collider& other) { return other.gameObject().compareTag("Player"); }
