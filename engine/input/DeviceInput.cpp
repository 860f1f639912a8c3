/*
 * Turns scripted keys, axes, pointer positions and touches into one frame's readable input. The
 * scripted calls write a trace line and store the request; no reader sees it until beginFrame
 * applies it. The order there matters: axes and touches come first, then the pointer and key
 * latches, which depend on the touches, and last the smoothed axes, which depend on keys and
 * scripted values. The reading methods change nothing, so a key gives the same answer throughout a
 * frame.
 */
#include "engine/input/DeviceInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/InputTrace.h"

namespace eng {
namespace {

constexpr std::string_view kMouseButton[] = {"mouse 0", "mouse 1", "mouse 2"};

std::string_view mouseKey(int button) {
  return button >= 0 && button < 3 ? kMouseButton[button] : std::string_view{};
}

}  // namespace

DeviceInput& DeviceInput::current() { return World::current().system<DeviceInput>(); }

// --- reading -------------------------------------------------------------------

const ButtonLatch* DeviceInput::findKey(std::string_view name) const {
  // A name never used has no entry, so a read gets null and reports false without growing the map.
  auto it = keys_.find(name);
  return it == keys_.end() ? nullptr : &it->second;
}

ButtonLatch& DeviceInput::keyState(std::string_view name) {
  auto it = keys_.find(name);
  if (it == keys_.end()) it = keys_.emplace(std::string(name), ButtonLatch{}).first;
  return it->second;
}

bool DeviceInput::key(std::string_view name) const {
  const ButtonLatch* k = findKey(name);
  return k && k->held;
}
bool DeviceInput::keyDown(std::string_view name) const {
  const ButtonLatch* k = findKey(name);
  return k && k->down;
}
bool DeviceInput::keyUp(std::string_view name) const {
  const ButtonLatch* k = findKey(name);
  return k && k->up;
}

bool DeviceInput::mouseButton(int button) const { return key(mouseKey(button)); }
bool DeviceInput::mouseButtonDown(int button) const { return keyDown(mouseKey(button)); }
bool DeviceInput::mouseButtonUp(int button) const { return keyUp(mouseKey(button)); }

bool DeviceInput::button(std::string_view name) const {
  if (name == "Fire1") return key("left ctrl") || key("mouse 0");
  if (name == "Jump") return key("space");
  return key(name);
}
bool DeviceInput::buttonDown(std::string_view name) const {
  if (name == "Fire1") return keyDown("left ctrl") || keyDown("mouse 0");
  if (name == "Jump") return keyDown("space");
  return keyDown(name);
}
bool DeviceInput::buttonUp(std::string_view name) const {
  if (name == "Fire1") return keyUp("left ctrl") || keyUp("mouse 0");
  if (name == "Jump") return keyUp("space");
  return keyUp(name);
}

float DeviceInput::scripted(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

float DeviceInput::keyPair(std::string_view negative1, std::string_view negative2, std::string_view positive1,
                           std::string_view positive2) const {
  // Two keys for one direction count once and opposite directions cancel: a with left gives -1, a
  // with d gives 0.
  const float positive = key(positive1) || key(positive2) ? 1.0f : 0.0f;
  const float negative = key(negative1) || key(negative2) ? 1.0f : 0.0f;
  return positive - negative;
}

float DeviceInput::axisRaw(std::string_view name) const {
  // The clamp keeps a held key plus a scripted value in range: d held with 0.5 scripted is 1.5,
  // read as 1.
  if (name == "Horizontal") return math::clamp(keyPair("a", "left", "d", "right") + scripted(name), -1.0f, 1.0f);
  if (name == "Vertical") return math::clamp(keyPair("s", "down", "w", "up") + scripted(name), -1.0f, 1.0f);
  if (name == "Mouse X") return pointerDelta_.x * mouseSensitivity;
  if (name == "Mouse Y") return pointerDelta_.y * mouseSensitivity;
  return scripted(name);
}

float DeviceInput::axis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return axisRaw(name);
}

// The result points into touches_, so it must not be kept past the next beginFrame, which erases
// and adds entries there.
const Touch* DeviceInput::touch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

// --- scripted input ------------------------------------------------------------

void DeviceInput::pressKey(std::string_view name) {
  input::trace(fmt::format("key down {}", name));
  keyState(name).request(true);
}

void DeviceInput::releaseKey(std::string_view name) {
  input::trace(fmt::format("key up {}", name));
  keyState(name).request(false);
}

void DeviceInput::tapKey(std::string_view name) {
  input::trace(fmt::format("key tap {}", name));
  ButtonLatch& k = keyState(name);
  // On an idle key this queues a press and a release, which take two frames. If the last request
  // was already a press, this call is dropped and the tap only releases.
  k.request(true);
  k.request(false);
}

void DeviceInput::setPointer(Vec2 position) {
  input::trace("pointer " + input::point(position));
  // Overwrites instead of queueing, so the last call before a frame counts. While a finger is down
  // the value waits here.
  scriptedPointer_ = position;
}

void DeviceInput::setAxis(std::string_view name, float value) {
  input::trace(fmt::format("raw-axis {} {}", name, input::number(value)));
  pendingAxes_[std::string(name)] = value;
}

void DeviceInput::touchDown(int id, Vec2 position) {
  input::trace(fmt::format("touch down {} {}", id, input::point(position)));
  pendingTouches_.push_back({TouchEvent::Kind::Down, id, position});
}

void DeviceInput::touchMove(int id, Vec2 position) {
  input::trace(fmt::format("touch move {} {}", id, input::point(position)));
  pendingTouches_.push_back({TouchEvent::Kind::Move, id, position});
}

void DeviceInput::touchUp(int id) {
  input::trace(fmt::format("touch up {}", id));
  pendingTouches_.push_back({TouchEvent::Kind::Up, id, {}});
}

// --- the frame's latch ---------------------------------------------------------

// Each touch takes at most one queued event per frame, so a down and an up
// written before one frame show as Began on one frame and Ended on the next.
void DeviceInput::latchTouches() {
  // Touches that ended last frame go before new events are read, so a finger landing again under
  // the same id gets a fresh entry in phase Began.
  std::erase_if(touches_, [](const Touch& t) { return !t.active(); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  std::vector<int> changed;
  std::deque<TouchEvent> later;
  for (const TouchEvent& e : pendingTouches_) {
    // A further event of an id already changed this frame waits, in its original order: down, move
    // and up written together show as Began, Moved and Ended on three frames.
    if (std::find(changed.begin(), changed.end(), e.id) != changed.end()) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
    switch (e.kind) {
      case TouchEvent::Kind::Down:
        if (it == touches_.end()) {
          touches_.push_back({e.id, e.position, {0, 0}, TouchPhase::Began});
          changed.push_back(e.id);
          continue;
        }
        [[fallthrough]];  // a second down of a finger that is down moves it
      case TouchEvent::Kind::Move:
        if (it == touches_.end()) continue;  // a finger that is not down cannot move
        it->deltaPosition = e.position - it->position;
        it->position = e.position;
        it->phase = TouchPhase::Moved;
        break;
      case TouchEvent::Kind::Up:
        // An ignored event does not mark the id as changed, so a down queued behind it can still
        // land this frame.
        if (it == touches_.end()) continue;
        it->phase = TouchPhase::Ended;
        break;
    }
    changed.push_back(e.id);
  }
  pendingTouches_.swap(later);
}

void DeviceInput::smooth(std::string_view name, float& value, float dt) const {
  const float raw = axisRaw(name);
  if (raw == 0.0f) {
    value = math::moveTowards(value, 0.0f, gravity * dt);
    return;
  }
  // Turning from one direction to the other starts from rest at once.
  if (value * raw < 0.0f) value = 0.0f;
  // With sensitivity 3 and dt 0.1, a value of 0.6 turning to raw -1 drops to 0 above and ends this
  // call at -0.3.
  value = math::moveTowards(value, raw, sensitivity * dt);
}

void DeviceInput::beginFrame() {
  for (auto& [name, value] : pendingAxes_) axes_[name] = value;
  pendingAxes_.clear();

  latchTouches();
  const Touch* first = nullptr;
  for (const Touch& t : touches_)
    if (t.active()) {
      first = &t;
      break;
    }

  // The pointer follows the first finger; it does not jump when a finger
  // lands or lifts, so "Mouse X" reads only movement.
  const Vec2 previous = pointer_;
  const bool onTouch = first != nullptr;
  pointer_ = onTouch ? first->position : scriptedPointer_;
  // When control passes between the scripted pointer and a finger, the two positions are
  // unrelated, so the delta is zero for that frame.
  pointerDelta_ = onTouch == pointerOnTouch_ ? pointer_ - previous : Vec2{0, 0};
  pointerOnTouch_ = onTouch;

  // Every latch steps once per frame, even with nothing queued, since that is what ends last
  // frame's down and up.
  for (auto& [name, latch] : keys_) latch.latch(name == "mouse 0" && onTouch);
  // Created after the loop so that it latches only once; a second latch in the same frame would
  // clear its down flag.
  if (onTouch && !findKey("mouse 0")) keyState("mouse 0").latch(true);

  const float dt = world_.time().unscaledDeltaTime;
  smooth("Horizontal", horizontal_, dt);
  smooth("Vertical", vertical_, dt);
}

}  // namespace eng
