#include "game/player/weapons/FadeOutDecals.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AdsAdopter.h"
#include "game/player/weapons/BrelObjectPool.h"

void FadeOutDecals::awake() {
  myTransform = &transform();
  if (!parentObj) parentObj = &gameObject();
  parentObjTransform = &parentObj->transform();
}

eng::GameObject* FadeOutDecals::holder() const {
  eng::GameObject* h = parentObj.get();
  return h ? h : &gameObject();
}

void FadeOutDecals::InitializeDecal() {
  startTime = eng::Time::time() + static_cast<float>(markDuration);
  placed_ = true;
}

void FadeOutDecals::update() {
  if (AdsAdopter::adDisplaying || !placed_) return;
  // startTime already lies markDuration ahead of the placement, so the mark
  // stays twice its duration.
  if (startTime < eng::Time::time() - static_cast<float>(markDuration)) ReturnToPool();
}

void FadeOutDecals::ReturnToPool() {
  placed_ = false;
  eng::GameObject* h = holder();
  if (BrelObjectPool* pool = BrelObjectPool::instance.get()) h->transform().setParent(&pool->transform(), true);
  h->setActive(false);
}

void FadeOutDecals::ReturnStuckDecals(eng::GameObject& obj) {
  for (FadeOutDecals* mark : obj.getComponentsInChildren<FadeOutDecals>(true)) {
    eng::GameObject* h = mark->holder();
    // A mark that is the object itself is not stuck to it.
    if (h != &obj && h->transform().isChildOf(obj.transform())) mark->ReturnToPool();
  }
}
