/*
 * Turns pointer presses, moves and releases into calls on UI handlers, and finds controls by name
 * to click or drag them. A hit test walks the shown root canvases and sorts the graphics front to
 * back; the front object and its ancestors supply the handlers. pointerDown records these targets
 * in pointers_ under the pointer's id, move works from that record and pointerUp removes it, so an
 * id must go down before it can move or come up. drag runs these steps with a pointer id of its
 * own, while clickByName calls Selectable::click without a hit test.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

const char* toString(PointerStatus status) {
  switch (status) {
    case PointerStatus::Delivered: return "delivered";
    case PointerStatus::NoHandler: return "no handler";
    case PointerStatus::Held: return "held";
    case PointerStatus::Missed: return "missed";
    case PointerStatus::NotDown: return "not down";
    case PointerStatus::AlreadyDown: return "already down";
    case PointerStatus::Destroyed: return "destroyed";
    case PointerStatus::Hidden: return "hidden";
    case PointerStatus::Covered: return "covered";
    case PointerStatus::NotFound: return "not found";
  }
  return "?";
}

namespace {

// ---------------------------------------------------------------------------
// hit testing

struct Hit {
  Graphic* graphic;
  int order;  // sorting order of its canvas
  int root;   // rank of its root canvas
  int index;  // place in the drawing order of that root canvas
};

// One disabled canvas on an object is enough to make collectHits skip the object and its whole
// subtree.
bool hasDisabledCanvas(const GameObject& o) {
  for (const Canvas* c : o.getComponents<Canvas>())
    if (!c->enabled()) return true;
  return false;
}

// Walks the tree depth first, parent before children. index is shared by reference across the
// whole walk, so it grows in drawing order, while order is passed by value, so a nested canvas
// changes it only for its own subtree.
void collectHits(const GameObject& o, int order, int root, int& index, Vec3 world, std::vector<Hit>& hits) {
  if (!o.activeInHierarchy() || o.isDestroying() || hasDisabledCanvas(o)) return;
  if (const Canvas* c = o.getComponent<Canvas>()) order = c->sortingOrder;
  for (Graphic* g : o.getComponents<Graphic>()) {
    // Counted before the tests below, so a graphic's place does not depend on which others can be
    // hit.
    ++index;
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    const RectTransform* rect = o.getComponent<RectTransform>();
    if (!rect || !CanvasGroup::blocksTaps(o)) continue;
    // The point is tested in the object's own space, so rotated and scaled rectangles need no
    // special case.
    const Vec3 local = o.transform().inverseTransformPoint(world);
    if (rect->rect().contains({local.x, local.y})) hits.push_back({g, order, root, index});
  }
  for (const Transform* child : o.transform().children())
    collectHits(child->gameObject(), order, root, index, world, hits);
}

// ---------------------------------------------------------------------------
// handlers

template <class T>
bool hasLiveHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    // The handler interface is a separate base from Behaviour, so it takes a dynamic_cast to find
    // out whether the component has it.
    if (b && b->isActiveAndEnabled() && dynamic_cast<const T*>(b)) return true;
  }
  return false;
}

/// The first object from `from` upwards with a live handler of kind T.
template <class T>
GameObject* handlerObject(GameObject* from) {
  // Climbing from the hit object lets a press on a button's label reach the button. A null start
  // gives null.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    if (!t->gameObject().isDestroying() && hasLiveHandler<T>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

/// Calls `fn` on every live handler of kind T on the object; how many.
template <class T, class Fn>
int deliver(GameObject* o, PointerEvent e, Fn fn) {
  if (!o || o->isDestroying()) return 0;
  // Handlers may add components or destroy things: work from a snapshot.
  std::vector<Handle<Behaviour>> receivers;
  for (const auto& c : o->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<T*>(b)) receivers.emplace_back(b);
  const Canvas* canvas = Canvas::of(*o);
  // Pixels become canvas units: a 30 pixel move at scale factor 2 is 15 units. This and the canvas
  // lookup come before the loop, since a handler may destroy the object.
  e.canvasDelta = e.delta / (canvas ? canvas->scaleFactor() : 1.0f);
  int n = 0;
  for (const Handle<Behaviour>& h : receivers) {
    Behaviour* b = h.get();
    // An earlier handler in this loop may have destroyed or disabled this one; it is then neither
    // called nor counted.
    if (!b || !b->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<T*>(b), e);
    ++n;
  }
  return n;
}

bool isSelfOrBelow(const GameObject& o, const GameObject& top) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &top) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// hit testing

std::vector<Graphic*> UiSystem::raycastAll(Vec2 screenPos) const {
  std::vector<Hit> hits;
  int root = 0;
  for (const Canvas* c : world_.findObjectsOfType<Canvas>()) {
    // Nested canvases are reached through their root's tree, so starting from them too would list
    // their graphics twice.
    if (&c->rootCanvas() != c) continue;
    // Hidden root canvases take a rank as well, so hiding one does not renumber the others.
    ++root;
    if (!c->shown()) continue;
    int index = 0;
    collectHits(c->gameObject(), c->sortingOrder, root, index, c->screenToWorld(screenPos), hits);
  }
  // Front to back: higher sorting order first, then the later root canvas, then the later drawn
  // graphic. A panel with index 1 and its child button with index 2 on one canvas put the button
  // first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.root != b.root) return a.root > b.root;
    return a.index > b.index;
  });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

GameObject* UiSystem::objectAt(Vec2 screenPos) const {
  const std::vector<Graphic*> hits = raycastAll(screenPos);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

// ---------------------------------------------------------------------------
// pointers

PointerStatus UiSystem::pointerDown(int pointerId, Vec2 screenPos) {
  if (isPointerDown(pointerId)) return PointerStatus::AlreadyDown;
  // The record is made even when the press hits nothing, so the pointer counts as down until
  // pointerUp, and its moves report Missed.
  Pointer& p = pointers_[pointerId];
  p.position = p.pressPosition = screenPos;
  GameObject* hit = objectAt(screenPos);
  if (!hit) return PointerStatus::Missed;
  p.hitSomething = true;
  // Every handler is found before any runs: a press handler may change the UI.
  GameObject* press = handlerObject<PointerPressHandler>(hit);
  p.click.reset(handlerObject<PointerClickHandler>(hit));
  p.release.reset(handlerObject<PointerReleaseHandler>(hit));
  p.drag.reset(handlerObject<DragHandler>(hit));
  // Without a press handler the click target stands in as the pressed object reported in events.
  // Delivery below still uses press alone, so the result is then NoHandler.
  p.press.reset(press ? press : p.click.object.get());

  PointerEvent e{.pointerId = pointerId, .position = screenPos, .pressPosition = screenPos,
                 .pointerPress = p.press.object};
  const int n = deliver<PointerPressHandler>(press, e, [](PointerPressHandler& h, const PointerEvent& ev) {
    h.onPointerPress(ev);
  });
  return n > 0 ? PointerStatus::Delivered : PointerStatus::NoHandler;
}

PointerStatus UiSystem::pointerMove(int pointerId, Vec2 screenPos) { return move(pointerId, screenPos, false); }

PointerStatus UiSystem::move(int pointerId, Vec2 screenPos, bool forceDrag) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return PointerStatus::NotDown;
  Pointer& p = it->second;
  PointerEvent e{.pointerId = pointerId, .position = screenPos, .pressPosition = p.pressPosition,
                 .delta = screenPos - p.position, .pointerPress = p.press.object, .dragging = p.dragging};
  // Updated before the early returns, so the next delta is measured from this point even when this
  // move is not delivered.
  p.position = screenPos;
  if (!p.hitSomething) return PointerStatus::Missed;
  if (!p.drag.set) return PointerStatus::NoHandler;
  GameObject* target = p.drag.object.get();
  if (!target || target->isDestroying()) return PointerStatus::Destroyed;

  // Handlers may press or release pointers: nothing of `p` is read once they run.
  const Target drag = p.drag;
  if (!p.dragging) {
    if (!forceDrag && glm::length(screenPos - p.pressPosition) < dragThreshold) return PointerStatus::Held;
    p.dragging = e.dragging = true;
    // Once a drag has begun, the release no longer counts as a click, even over the same object.
    p.eligibleForClick = false;
    // With a threshold of 10, a move to 6 is held and a move on to 12 begins the drag with a delta
    // of 12, not 6, so the dragged thing catches up with the pointer.
    e.delta = screenPos - p.pressPosition;  // the movement held back below the threshold
    deliver<DragHandler>(target, e, [](DragHandler& h, const PointerEvent& ev) { h.onBeginDrag(ev); });
  }
  // The target is looked up again because onBeginDrag may have destroyed it. Only onDrag calls
  // count towards the result.
  const int n = deliver<DragHandler>(drag.object.get(), e, [](DragHandler& h, const PointerEvent& ev) { h.onDrag(ev); });
  if (n > 0) return PointerStatus::Delivered;
  return drag.gone() ? PointerStatus::Destroyed : PointerStatus::NoHandler;
}

PointerStatus UiSystem::pointerUp(int pointerId, Vec2 screenPos) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return PointerStatus::NotDown;
  // A copy, because the erase on the next line ends the stored record. With the id already free, a
  // handler may press the same pointer again.
  const Pointer p = it->second;
  pointers_.erase(it);  // the finger is off the screen, whatever the handlers do
  if (!p.hitSomething) return PointerStatus::Missed;

  PointerEvent e{.pointerId = pointerId, .position = screenPos, .pressPosition = p.pressPosition,
                 .delta = screenPos - p.position, .pointerPress = p.press.object, .dragging = p.dragging};
  // Whether it comes up over what it went down on is decided before anything runs.
  const bool clicks = p.eligibleForClick && p.click.object &&
                      handlerObject<PointerClickHandler>(objectAt(screenPos)) == p.click.object.get();
  // Handlers run in a fixed order: release, click, end of drag. Each target is taken from its
  // handle just before its turn, so one destroyed by an earlier step is passed over.
  int n = deliver<PointerReleaseHandler>(p.release.object.get(), e, [](PointerReleaseHandler& h, const PointerEvent& ev) {
    h.onPointerRelease(ev);
  });
  if (clicks)
    n += deliver<PointerClickHandler>(p.click.object.get(), e, [](PointerClickHandler& h, const PointerEvent& ev) {
      h.onPointerClick(ev);
    });
  if (p.dragging)
    n += deliver<DragHandler>(p.drag.object.get(), e, [](DragHandler& h, const PointerEvent& ev) { h.onEndDrag(ev); });
  if (n > 0) return PointerStatus::Delivered;
  // Nothing was called; this tells a target that has vanished since the press from one that never
  // had a handler. The drag target matters only if a drag had begun.
  const bool gone = p.release.gone() || p.click.gone() || (p.dragging && p.drag.gone());
  return gone ? PointerStatus::Destroyed : PointerStatus::NoHandler;
}

// Drags from the object's centre. The checks come first and send no events, so a refused drag
// leaves the UI untouched.
PointerStatus UiSystem::drag(const Handle<GameObject>& object, Vec2 screenDelta) {
  GameObject* o = object.get();
  if (!o || o->isDestroying()) return PointerStatus::Destroyed;
  const RectTransform* rect = o->getComponent<RectTransform>();
  if (!rect || !Canvas::showsObject(*o)) return PointerStatus::Hidden;
  const std::optional<Vec2> centre = ui::screenCentre(*rect);
  if (!centre) return PointerStatus::Hidden;
  const GameObject* hit = objectAt(*centre);
  if (!hit) return PointerStatus::Missed;
  // A hit on a child, such as a label on the object, still counts as the object itself; anything
  // else in front covers it.
  if (!isSelfOrBelow(*hit, *o)) return PointerStatus::Covered;
  if (isPointerDown(kDragPointer)) return PointerStatus::AlreadyDown;

  pointerDown(kDragPointer, *centre);
  // The forced drag skips the threshold, so even a tiny delta is delivered. Its status is the one
  // returned; the release after it always runs, which frees the drag pointer for the next call.
  const PointerStatus moved = move(kDragPointer, *centre + screenDelta, true);
  pointerUp(kDragPointer, *centre + screenDelta);
  return moved;
}

}  // namespace eng

namespace eng::ui {

namespace {

/// Rank of a candidate: clickable now, then merely shown, then anything.
int rank(const Selectable& s) {
  switch (s.clickStatus()) {
    case ClickStatus::Clicked: return 0;
    case ClickStatus::NotInteractable: return 1;
    default: return 2;
  }
}

template <class T>
T* best(World& world, std::string_view name) {
  T* found = nullptr;
  // One above the worst rank, so the first object with the name is accepted whatever its state.
  // Only a strictly better rank replaces it, so the first found wins a tie.
  int foundRank = 3;
  for (T* candidate : world.findObjectsOfType<T>(true)) {
    if (candidate->gameObject().name != name || candidate->gameObject().isDestroying()) continue;
    const int r = rank(*candidate);
    if (r < foundRank) {
      found = candidate;
      foundRank = r;
    }
  }
  return found;
}

}  // namespace

Button* findButton(World& world, std::string_view name) { return best<Button>(world, name); }

Selectable* findClickable(World& world, std::string_view name) {
  Button* button = best<Button>(world, name);
  Toggle* toggle = best<Toggle>(world, name);
  // Also covers the case where neither exists, as toggle is then null.
  if (!button) return toggle;
  if (!toggle) return button;
  // A tie goes to the button. A hidden button of rank 2 loses to a clickable toggle of rank 0.
  return rank(*toggle) < rank(*button) ? static_cast<Selectable*>(toggle) : button;
}

ClickStatus clickByName(World& world, std::string_view name) {
  Selectable* target = findClickable(world, name);
  return target ? target->click() : ClickStatus::NotFound;
}

PointerStatus dragByName(World& world, std::string_view name, Vec2 screenDelta) {
  GameObject* found = nullptr;
  for (RectTransform* r : world.findObjectsOfType<RectTransform>(true)) {
    GameObject& o = r->gameObject();
    if (o.name != name || o.isDestroying()) continue;
    // Keeps the first match but lets a shown object replace a hidden one. If all matches are
    // hidden, the first goes on to drag, which answers Hidden instead of NotFound.
    if (!found || (!Canvas::showsObject(*found) && Canvas::showsObject(o))) found = &o;
  }
  if (!found) return PointerStatus::NotFound;
  return world.system<UiSystem>().drag(found, screenDelta);
}

}  // namespace eng::ui
