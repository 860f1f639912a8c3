/*
 * Keeps the named controls of the HUD and works out once per frame what each of them reads.
 * Scripted calls and touches don't change the readings directly: they leave requests, a pending
 * axis value or a finger id on the control, and beginFrame() turns these into the state that the
 * reading methods return. Methods that change a control by name create it when it is unknown,
 * while the const ones go through find() and fall back to a default.
 */
#include "engine/input/TouchControls.h"

#include "engine/input/DeviceInput.h"
#include "engine/input/InputTrace.h"

namespace eng {

TouchControls& TouchControls::current() { return World::current().system<TouchControls>(); }

const TouchControls::Control* TouchControls::find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &controls_[it->second];
}

// The index is taken before the control is appended, so it is the new element's place in
// controls_. The returned reference holds only until another control is created, as the vector may
// then move its elements.
TouchControls::Control& TouchControls::control(std::string_view name) {
  if (const auto it = byName_.find(name); it != byName_.end()) return controls_[it->second];
  byName_.emplace(std::string(name), controls_.size());
  Control& c = controls_.emplace_back();
  c.name = std::string(name);
  c.area = areaOf(c);
  return c;
}

TouchArea TouchControls::areaOf(const Control& c) {
  // The position is the centre: a size of 100 by 100 at scale 2 around (300, 200) gives an area
  // from (200, 100) to (400, 300).
  const Vec2 half = c.size * c.layout.scale * 0.5f;
  return {c.layout.position - half, c.layout.position + half};
}

// --- reading -------------------------------------------------------------------

bool TouchControls::button(std::string_view name) const {
  const Control* c = find(name);
  return c && c->latch.held;
}
bool TouchControls::buttonDown(std::string_view name) const {
  const Control* c = find(name);
  return c && c->latch.down;
}
bool TouchControls::buttonUp(std::string_view name) const {
  const Control* c = find(name);
  return c && c->latch.up;
}
float TouchControls::axis(std::string_view name) const {
  const Control* c = find(name);
  // Disabling hides the axis value but doesn't clear it, so it reads the same again once the
  // control is enabled.
  return c && c->enabled ? c->axis : 0.0f;
}

// --- scripted input ------------------------------------------------------------

void TouchControls::press(std::string_view name) {
  input::trace(fmt::format("press {}", name));
  Control& c = control(name);
  if (c.enabled) c.latch.request(true);
}

void TouchControls::release(std::string_view name) {
  input::trace(fmt::format("release {}", name));
  control(name).latch.request(false);
}

void TouchControls::tap(std::string_view name) {
  input::trace(fmt::format("tap {}", name));
  Control& c = control(name);
  if (!c.enabled) return;
  c.latch.request(true);
  c.latch.request(false);
}

void TouchControls::setAxis(std::string_view name, float value) {
  input::trace(fmt::format("axis {} {}", name, input::number(value)));
  Control& c = control(name);
  // Held back until beginFrame(), so axis() stays the same during a frame; of several calls before
  // then, the last one counts.
  c.pendingAxis = value;
  c.axisPending = true;
}

void TouchControls::resetButton(std::string_view name) {
  Control& c = control(name);
  c.latch.clearScripted();
  // A finger still resting on the control doesn't take it back, because latchTouches() hands out
  // only touches in the Began phase.
  c.touchId = -1;
}

// --- controls ------------------------------------------------------------------

void TouchControls::defineControl(std::string_view name, ControlLayout defaults, Vec2 size) {
  // Defining a name again reuses its entry: the place in the stacking order, the enabled flag and
  // the latch stay as they were.
  Control& c = control(name);
  c.defaults = defaults;
  c.layout = defaults;
  c.size = size;
  c.area = areaOf(c);
}

bool TouchControls::hasControl(std::string_view name) const { return find(name) != nullptr; }

ControlLayout TouchControls::layout(std::string_view name) const {
  const Control* c = find(name);
  return c ? c->layout : ControlLayout{};
}

ControlLayout TouchControls::defaultLayout(std::string_view name) const {
  const Control* c = find(name);
  return c ? c->defaults : ControlLayout{};
}

void TouchControls::setLayout(std::string_view name, ControlLayout layout) { control(name).layout = layout; }

void TouchControls::reinitialise(std::string_view name) {
  Control& c = control(name);
  c.area = areaOf(c);
}

TouchArea TouchControls::touchArea(std::string_view name) const {
  const Control* c = find(name);
  return c ? c->area : TouchArea{};
}

void TouchControls::resetLayout(std::string_view name) {
  Control& c = control(name);
  c.layout = c.defaults;
  c.area = areaOf(c);
}

void TouchControls::resetLayouts() {
  for (Control& c : controls_) {
    c.layout = c.defaults;
    c.area = areaOf(c);
  }
}

void TouchControls::setEnabled(std::string_view name, bool on) {
  Control& c = control(name);
  if (c.enabled == on) return;
  c.enabled = on;
  if (!on) resetButton(name);
}

bool TouchControls::enabled(std::string_view name) const {
  const Control* c = find(name);
  // An unknown name counts as enabled, the state in which control() would create it.
  return !c || c->enabled;
}

// --- the frame's latch ---------------------------------------------------------

// A finger that lands on a control's area holds it until it lifts, wherever
// it moves meanwhile; where areas overlap the control on top takes it.
void TouchControls::latchTouches() {
  const DeviceInput* device = world_.findSystem<DeviceInput>();
  // Lifted fingers let go before new ones are handed out, so a control freed now can be taken in
  // the same frame. Without a device, all of them are let go.
  for (Control& c : controls_) {
    if (c.touchId < 0) continue;
    const Touch* t = device ? device->touch(c.touchId) : nullptr;
    if (!t || !t->active()) c.touchId = -1;
  }
  if (!device) return;
  for (const Touch& t : device->touches()) {
    if (t.phase != TouchPhase::Began) continue;
    // Runs backwards because later controls lie on top. One already held is passed over, so a
    // second finger there can reach a control beneath it.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      if (!it->enabled || it->touchId >= 0 || !it->area.contains(t.position)) continue;
      it->touchId = t.id;
      break;
    }
  }
}

void TouchControls::beginFrame() {
  // Must come first: the latch below reads touchId, so a finger landing now counts in this frame.
  latchTouches();
  for (Control& c : controls_) {
    if (c.axisPending) {
      c.axis = c.pendingAxis;
      c.axisPending = false;
    }
    c.latch.latch(c.enabled && c.touchId >= 0);
  }
}

}  // namespace eng
