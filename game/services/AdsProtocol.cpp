/*
 * Gathers handles in one static list that outlives scenes. Protocols and populators add to it when
 * they start, so activateProtocol reaches only objects registered by then.
 */
#include "game/services/AdsProtocol.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

void AdsProtocol::awake() { Instance = this; }

void AdsProtocol::start() {
  // Appends, because populators may have started earlier and their entries must stay.
  protocolTargetsFinalList.insert(protocolTargetsFinalList.end(), protocolTargets.begin(), protocolTargets.end());
}

void AdsProtocol::activateProtocol() {
  // Entries of earlier scenes are gone by now: they are dropped, not kept.
  std::erase_if(protocolTargetsFinalList, [](const eng::Handle<eng::GameObject>& h) { return !h; });
  if (protocolTargetsFinalList.empty()) {
    eng::Log::info("issue with protocol targets...");
    return;
  }
  // The handles stay in the list after this loop; once their objects are gone, the next run's
  // erase drops them.
  for (const eng::Handle<eng::GameObject>& target : protocolTargetsFinalList)
    if (eng::GameObject* object = target.get()) object->world().destroy(object);
}

void AdsProtocolTargetsPopulator::start() { AdsProtocol::protocolTargetsFinalList.emplace_back(&gameObject()); }
