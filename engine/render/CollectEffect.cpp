/*
 * Flies bursts of items to a point and reports their arrivals. burstTo() creates the items with
 * staggered delays plus one record holding the callbacks and the number still to land. step()
 * derives each position from the item's age alone, removes the landed items, and only then runs
 * callbacks from copies. Items and records are matched by burst id, so a callback can cancel or
 * start bursts while others are being reported.
 */
#include "engine/render/CollectEffect.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
Vec2 lerp2(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// Fast at first and slow at the end: halfway through the time it has covered 0.75 of the way,
// where easeInQuad has covered 0.25.
float easeOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float easeInQuad(float t) { return t * t; }
}  // namespace

void CollectEffect::awake() {
  random_.reseed(randomSeed ? randomSeed : world().system<RenderSystem>().nextSeed());
}

void CollectEffect::onEnable() { world().system<RenderSystem>().collects.add(this); }

void CollectEffect::onDisable() {
  // A hidden effect drops what is in flight, as its item objects would go.
  world().system<RenderSystem>().collects.remove(this);
  cancel();
}

// The target's world x and y are taken directly as screen pixels.
Vec2 CollectEffect::targetPoint() const {
  if (const Transform* t = defaultTarget.get()) return {t->position().x, t->position().y};
  return defaultTargetPoint;
}

int CollectEffect::burst(int count, std::string name, Vec2 from, CollectStyle style, ArriveFn onArrive,
                         DoneFn onDone) {
  return burstTo(count, std::move(name), from, targetPoint(), style, std::move(onArrive), std::move(onDone));
}

// The target is fixed at launch, so items do not follow a target that moves later. A negative
// count is treated as 0, and onDone then runs before the caller has received the id.
int CollectEffect::burstTo(int count, std::string name, Vec2 from, Vec2 to, CollectStyle style, ArriveFn onArrive,
                           DoneFn onDone) {
  const int id = nextBurst_++;
  count = std::max(0, count);
  for (int i = 0; i < count; ++i) {
    CollectItem item;
    item.name = name;
    item.burst = id;
    item.start = item.position = from;
    item.scatter = style == CollectStyle::ExplodeFirst ? from + random_.insideUnitCircle() * scatterRadius : from;
    item.target = to;
    // With the default times, item 2 of a scattering burst leaves at 0.3 + 0.1 = 0.4 s and lands
    // at 1.2 s.
    item.delay = interval * static_cast<float>(i);
    items_.push_back(item);
  }
  bursts_.push_back({id, count, std::move(onArrive), std::move(onDone)});
  if (count == 0) {
    // Nothing to fly: the burst is done at once.
    DoneFn done = bursts_.back().onDone;
    bursts_.pop_back();
    if (done) done();
  }
  return id;
}

void CollectEffect::cancel() {
  items_.clear();
  bursts_.clear();
}

void CollectEffect::step(float dt) {
  std::vector<CollectItem> landed;
  for (CollectItem& item : items_) {
    item.age += dt;
    // Items scatter together, then leave one after another.
    const float scatter = item.scatter != item.start ? scatterTime : 0.0f;
    // With no scatter time this branch is not entered, so the division below never sees a zero.
    if (item.age < scatter) {
      item.position = lerp2(item.start, item.scatter, easeOutQuad(math::clamp01(item.age / scatter)));
      continue;
    }
    const float flying = item.age - scatter - item.delay;
    if (flying < 0.0f) {
      item.position = item.scatter;
      continue;
    }
    const float t = flightTime > 0.0f ? math::clamp01(flying / flightTime) : 1.0f;
    item.position = lerp2(item.scatter, item.target, easeInQuad(t));
    if (t >= 1.0f) {
      item.arrived = true;
      landed.push_back(item);
    }
  }
  std::erase_if(items_, [](const CollectItem& i) { return i.arrived; });
  // Callbacks last: they may start new bursts.
  for (const CollectItem& item : landed) {
    auto it = std::find_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.id == item.burst; });
    // The record is gone if an earlier callback cancelled; the remaining landed items are then
    // dropped silently.
    if (it == bursts_.end()) continue;
    if (it->onArrive) it->onArrive(item);
    // Searched again because onArrive may have added or cleared bursts, which invalidates the
    // iterator.
    it = std::find_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.id == item.burst; });
    if (it == bursts_.end()) continue;
    if (--it->left == 0) {
      // Taken out before the record is erased, so onDone can change the bursts freely.
      DoneFn done = std::move(it->onDone);
      bursts_.erase(it);
      if (done) done();
    }
  }
}

}  // namespace eng
