#pragma once
// The advert memory protocol: heavy scene objects registered here are
// destroyed before a result screen or an advert, so that the advert runs
// with less memory in use. Objects of earlier scenes that are already gone
// are dropped from the registry when the protocol runs.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AdsProtocol : public eng::Behaviour {
 public:
  /// Objects to destroy when the protocol runs; empty at program start,
  /// filled as protocols and populators start.
  static inline std::vector<eng::Handle<eng::GameObject>> protocolTargetsFinalList;
  /// The last protocol component that woke.
  static inline eng::Handle<AdsProtocol> Instance;

  /// This scene's objects to destroy (scene data).
  std::vector<eng::Handle<eng::GameObject>> protocolTargets;

  void awake() override;
  void start() override;

  /// Destroys every registered object that is still alive.
  static void activateProtocol();
};

/// Registers its own object with the protocol when it starts.
class AdsProtocolTargetsPopulator : public eng::Behaviour {
 public:
  void start() override;
};
