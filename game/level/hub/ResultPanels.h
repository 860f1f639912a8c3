#pragma once
// The hub's reach into its result panels' animators (the complete and
// failed panels), shared by the level's end and the result buttons. A level
// without a panel reads as having none: nothing slides in.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include "game/level/hub/GameplayAnimator.h"

namespace result_panels {

/// The object the panel's animator sits on; null when the panel is missing.
inline eng::GameObject* object(const eng::Handle<GameplayAnimator>& panel) {
  GameplayAnimator* a = panel.get();
  return a ? &a->gameObject() : nullptr;
}

inline void slideIn(const eng::Handle<GameplayAnimator>& panel) {
  if (GameplayAnimator* a = panel.get()) a->Failed_Complete_AnimateIN();
}

/// The complete panel shows a win while its object's second child is on;
/// `won` answers for a level without the panel.
inline bool showsWin(const eng::Handle<GameplayAnimator>& panel, bool won) {
  const eng::GameObject* o = object(panel);
  if (!o) return won;
  const auto& children = o->transform().children();
  return children.size() > 1 && children[1]->gameObject().activeSelf();
}

}  // namespace result_panels
