#pragma once
// The world's animation: every enabled animator and legacy animation player,
// advanced once a frame after the behaviours' update, in the order they were
// enabled. Game time drives them unless they run on real time.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

class Animator;
class Animation;

class AnimSystem final : public System {
 public:
  explicit AnimSystem(World& world) : world_(world) {}

  void add(Animator& animator);
  void remove(Animator& animator);
  void add(Animation& animation);
  void remove(Animation& animation);
  int animatorCount() const;
  int animationCount() const;

  void update() override;

 private:
  World& world_;
  // Removal clears an entry and the next update compacts, so entries may be
  // added or removed from animation events while the list is walked.
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animation>> animations_;
};

}  // namespace eng
