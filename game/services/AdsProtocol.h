#pragma once
// The advert memory protocol: before a full-screen advert, objects of a
// registry are destroyed to free memory. For now it holds only the registry;
// the class grows with the advertising service.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdsProtocol : public eng::Behaviour {
 public:
  /// Objects to destroy when the protocol runs; empty at program start,
  /// filled as protocols and populators start, never cleared.
  static inline std::vector<eng::Handle<eng::GameObject>> protocolTargetsFinalList;
};
