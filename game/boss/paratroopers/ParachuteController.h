#pragma once
// A paratrooper's canopy. It opens 0.2 s of game time after it starts: the
// first-stage canopy shows and plays "Opening"; a second later the world's
// gravity becomes (0, -3.5, 0) for every body of the scene and the open
// (second-stage) canopy shows; a second after that its cloth calms down.
// At the landing the rig drops it: it falls away from the soldier, spinning,
// and is gone 3 s later. Open and Drop each run once.
//
// The gravity it sets holds until the scene unloads.
//
// Named methods: "Open", "Drop", "Init", "UpdateClothColliders".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace eng {
class Animator;
class CapsuleCollider;
class Cloth;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace eng

class ParachuteController : public eng::Behaviour {
 public:
  /// The layer of the capsules the cloth collides with: a mask of exactly
  /// one layer (a mask of several matches nothing).
  eng::LayerMask colliderLayerMask;
  /// Own: plays "Opening".
  eng::Handle<eng::Animator> animator;
  /// Own: kinematic until the drop.
  eng::Handle<eng::Rigidbody> rBody;
  /// The open canopy's cloth, on the child "mesh/mesh_Stage2".
  eng::Handle<eng::Cloth> cloth;
  /// The opening (first-stage) canopy on "mesh/mesh_Stage1" and the open
  /// (second-stage) one on "mesh/mesh_Stage2".
  eng::Handle<eng::SkinnedMeshRenderer> skRend1;
  eng::Handle<eng::SkinnedMeshRenderer> skRend2;
  bool opened = false;
  bool dropped = false;
  /// The capsules touching the canopy, handed to the cloth at the drop.
  std::vector<eng::Handle<eng::CapsuleCollider>> colliderList;

  /// The world's gravity while a canopy is open.
  static constexpr float kOpenGravity = -3.5f;

  ParachuteController();
  void awake() override;
  void start() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  /// Both stages hidden, the cloth set for the fall.
  void Init();
  void Open();
  void Drop();
  /// The cloth collides with the collected capsules.
  void UpdateClothColliders();

 private:
  eng::Routine openAfterStart();
  eng::Routine IE_Opening();
};
