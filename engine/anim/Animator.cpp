/*
 * Runs a layered state graph: compile resolves the controller's names into indices, and advance
 * steps the layers with them. In a step, a layer moves its time, gathers the events passed, and
 * then either continues a running transition or looks for a new one. Parameters are shared by all
 * layers and change transitions at the next step. Code may also force a state with play or
 * crossFade. Events are sent after the last layer, because the methods they call may change the
 * graph's state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace eng {
namespace {

const char* typeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "Float";
    case AnimParamType::Int: return "Int";
    case AnimParamType::Bool: return "Bool";
    case AnimParamType::Trigger: return "Trigger";
  }
  return "?";
}

// Equality is limited to integers, and conditionsHold relies on this by reading the integer field
// for those modes. Bools and triggers share the two yes-or-no tests.
bool conditionFits(AnimConditionMode mode, AnimParamType type) {
  switch (mode) {
    case AnimConditionMode::If:
    case AnimConditionMode::IfNot:
      return type == AnimParamType::Bool || type == AnimParamType::Trigger;
    case AnimConditionMode::Greater:
    case AnimConditionMode::Less:
      return type == AnimParamType::Float || type == AnimParamType::Int;
    case AnimConditionMode::Equals:
    case AnimConditionMode::NotEqual:
      return type == AnimParamType::Int;
  }
  return false;
}

}  // namespace

// Accepts the bare state name or the layer-qualified one: in layer Base, state Run answers to Run
// and to Base.Run, whose length is 4 + 1 + 3. An empty name stands for no state and matches
// nothing.
bool AnimatorStateInfo::isName(std::string_view stateName) const {
  if (name.empty()) return false;
  if (stateName == name) return true;
  return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
         stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

int Animator::stringToHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms.
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast to unsigned gives the same hash whether char is signed or not. The arithmetic
    // wraps, and the final id may be negative, so a negative id is not an error mark.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// ---------------------------------------------------------------------------
// the graph

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // The compiled layers point into the controller, so the shared pointer must be held for as long
  // as they are in use. Swapping controllers discards the current states and parameter values.
  controller_ = std::move(controller);
  compile();
  resetState();
}

// Translates names into indices once, so that stepping does no name look-ups. Parts of the graph
// that cannot work are logged and dropped or replaced, and the rest stays usable.
void Animator::compile() {
  layers_.clear();
  params_.clear();
  // Clearing the record of warnings lets the new graph report its own problems, even those worded
  // like old ones.
  warned_.clear();
  if (!controller_) return;
  const AnimatorController& c = *controller_;

  for (const AnimParameter& p : c.parameters) {
    const int hash = stringToHash(p.name);
    // The first definition wins. Comparing hashes instead of names keeps look-up by id
    // unambiguous.
    if (std::any_of(params_.begin(), params_.end(), [&](const Param& q) { return q.hash == hash; })) {
      Log::error(fmt::format("Animator controller '{}': parameter '{}' is defined twice", c.name, p.name));
      continue;
    }
    params_.push_back({p.name, hash, p.type});
  }
  auto paramIndex = [&](std::string_view name) {
    const int hash = stringToHash(name);
    for (size_t i = 0; i < params_.size(); ++i)
      if (params_[i].hash == hash) return static_cast<int>(i);
    return -1;
  };

  for (const AnimLayerDef& ld : c.layers) {
    Layer layer;
    layer.def = &ld;
    auto stateIndex = [&](std::string_view name) {
      for (size_t i = 0; i < ld.states.size(); ++i)
        if (ld.states[i].name == name) return static_cast<int>(i);
      return -1;
    };
    for (size_t i = 0; i < ld.states.size(); ++i) {
      const AnimStateDef& s = ld.states[i];
      // stateIndex returns the first match, so a later duplicate gets a lower index than its own.
      // It stays in the list, which keeps the other indices equal to the positions in the
      // definition.
      if (stateIndex(s.name) != static_cast<int>(i))
        Log::error(fmt::format("Animator controller '{}' layer '{}': state '{}' is defined twice; the first one is used",
                               c.name, ld.name, s.name));
      // Written as a negation so that NaN is caught as well as zero and negatives. The definition
      // is not altered; normalizedStep and info put in the 1 s themselves.
      if (!(s.length > 0.0f))
        Log::error(fmt::format("Animator controller '{}' layer '{}': state '{}' has length {}; 1 s is used",
                               c.name, ld.name, s.name, s.length));
    }
    if (!ld.defaultState.empty()) {
      layer.defaultState = stateIndex(ld.defaultState);
      if (layer.defaultState < 0) {
        Log::error(fmt::format("Animator controller '{}' layer '{}': default state '{}' does not exist; '{}' is used",
                               c.name, ld.name, ld.defaultState, ld.states.empty() ? "" : ld.states[0].name));
        layer.defaultState = 0;
      }
    }
    // This must come after the fallback to 0, which would point into an empty list. With -1 the
    // layer is skipped by advance.
    if (ld.states.empty()) layer.defaultState = -1;

    for (const AnimTransition& td : ld.transitions) {
      const std::string where = fmt::format("Animator controller '{}' layer '{}': transition {} -> {}", c.name,
                                            ld.name, td.from.empty() ? "(any state)" : td.from, td.to);
      // Here -1 as the source means any state, but stateIndex also returns -1 for an unknown name.
      // The next check tells the two apart; without it a misspelt source would apply to all
      // states.
      Transition t{td.from.empty() ? -1 : stateIndex(td.from), stateIndex(td.to), {}, &td};
      if (!td.from.empty() && t.from < 0) {
        Log::error(fmt::format("{}: unknown source state; left out", where));
        continue;
      }
      if (t.to < 0) {
        Log::error(fmt::format("{}: unknown target state; left out", where));
        continue;
      }
      // Such a transition would hold on the first step it is tried, so its source state could not
      // last.
      if (td.conditions.empty() && !td.hasExitTime) {
        Log::error(fmt::format("{}: has neither conditions nor an exit time; left out", where));
        continue;
      }
      // One bad condition drops the whole transition. Keeping the remaining conditions would let
      // it fire more easily than its definition says.
      bool ok = true;
      for (const AnimCondition& cd : td.conditions) {
        const int p = paramIndex(cd.parameter);
        if (p < 0) {
          Log::error(fmt::format("{}: unknown parameter '{}'; left out", where, cd.parameter));
          ok = false;
          break;
        }
        if (!conditionFits(cd.mode, params_[p].type)) {
          Log::error(fmt::format("{}: parameter '{}' ({}) cannot be tested that way; left out", where,
                                 cd.parameter, typeName(params_[p].type)));
          ok = false;
          break;
        }
        t.conditions.push_back({p, cd.mode, cd.threshold});
      }
      // Definition order is kept, and it is the priority order in pickTransition.
      if (ok) layer.transitions.push_back(std::move(t));
    }
    layers_.push_back(std::move(layer));
  }
}

void Animator::resetState() {
  if (controller_) {
    const auto& defs = controller_->parameters;
    for (Param& p : params_) {
      // The search finds a definition because params_ was built from this same list. For a
      // repeated name it finds the first, the one compile kept.
      const auto it = std::find_if(defs.begin(), defs.end(), [&](const AnimParameter& d) { return d.name == p.name; });
      p.f = it->defaultFloat;
      p.i = it->defaultInt;
      p.b = it->defaultBool;
      p.velocity = 0;
    }
  }
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    // The base layer has full weight whatever its definition says.
    l.weight = i == 0 ? 1.0f : math::clamp01(l.def->weight);
    l.state = l.defaultState;
    l.time = 0;
    // Marks the entry as new, so that an event at time 0 fires on the first step.
    l.fresh = true;
    l.next = -1;
  }
  // Events gathered for the old states must not be sent for the reset ones.
  pending_.clear();
}

void Animator::rebind() { resetState(); }

// ---------------------------------------------------------------------------
// parameters

void Animator::warnOnce(std::string_view name, std::string_view problem) const {
  // The key joins name and problem, so one parameter can warn about a wrong type and later about
  // another problem, while a look-up repeated each frame logs once.
  std::string key = fmt::format("{}|{}", name, problem);
  if (!warned_.insert(key).second) return;
  Log::warning(fmt::format("Animator on '{}': parameter '{}' {}", gameObject().name, name, problem));
}

// Returns null for a missing parameter or a wrong type. Setters then do nothing, and getters give
// false or zero. The passed name serves the warning for a missing parameter; without one the text
// shows the id.
const Animator::Param* Animator::param(int hash, AnimParamType type, std::string_view nameForWarning) const {
  for (const Param& p : params_) {
    if (p.hash != hash) continue;
    if (p.type == type) return &p;
    warnOnce(p.name, fmt::format("is a {}, not a {}", typeName(p.type), typeName(type)));
    return nullptr;
  }
  warnOnce(nameForWarning.empty() ? fmt::format("#{}", hash) : std::string(nameForWarning), "does not exist");
  return nullptr;
}

// Casting the constness away is valid because this overload runs on an object that is not const.
Animator::Param* Animator::param(int hash, AnimParamType type, std::string_view nameForWarning) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->param(hash, type, nameForWarning));
}

bool Animator::hasParameter(std::string_view name) const {
  const int hash = stringToHash(name);
  return std::any_of(params_.begin(), params_.end(), [&](const Param& p) { return p.hash == hash; });
}

// The trigger stays set until a transition that tests it with If is taken, or until it is reset,
// so it may be set well before the graph can use it.
void Animator::setTrigger(std::string_view name) {
  if (Param* p = param(stringToHash(name), AnimParamType::Trigger, name)) p->b = true;
}
void Animator::setTrigger(int id) {
  if (Param* p = param(id, AnimParamType::Trigger, {})) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (Param* p = param(stringToHash(name), AnimParamType::Trigger, name)) p->b = false;
}
void Animator::resetTrigger(int id) {
  if (Param* p = param(id, AnimParamType::Trigger, {})) p->b = false;
}
bool Animator::isTriggerSet(std::string_view name) const {
  const Param* p = param(stringToHash(name), AnimParamType::Trigger, name);
  return p && p->b;
}

void Animator::setBool(std::string_view name, bool value) {
  if (Param* p = param(stringToHash(name), AnimParamType::Bool, name)) p->b = value;
}
void Animator::setBool(int id, bool value) {
  if (Param* p = param(id, AnimParamType::Bool, {})) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
  const Param* p = param(stringToHash(name), AnimParamType::Bool, name);
  return p && p->b;
}
bool Animator::getBool(int id) const {
  const Param* p = param(id, AnimParamType::Bool, {});
  return p && p->b;
}

void Animator::setInteger(std::string_view name, int value) {
  if (Param* p = param(stringToHash(name), AnimParamType::Int, name)) p->i = value;
}
void Animator::setInteger(int id, int value) {
  if (Param* p = param(id, AnimParamType::Int, {})) p->i = value;
}
int Animator::getInteger(std::string_view name) const {
  const Param* p = param(stringToHash(name), AnimParamType::Int, name);
  return p ? p->i : 0;
}
int Animator::getInteger(int id) const {
  const Param* p = param(id, AnimParamType::Int, {});
  return p ? p->i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
  if (Param* p = param(stringToHash(name), AnimParamType::Float, name)) {
    p->f = value;
    // A direct set ends damped motion, so the next damped call starts from rest and not with
    // leftover speed.
    p->velocity = 0;
  }
}
void Animator::setFloat(int id, float value) {
  if (Param* p = param(id, AnimParamType::Float, {})) {
    p->f = value;
    p->velocity = 0;
  }
}
// The velocity lives in the parameter between calls, so damping works when this is called each
// frame towards the target. A damp time of zero or less sets the value at once.
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (Param* p = param(stringToHash(name), AnimParamType::Float, name))
    p->f = dampTime > 0 ? math::smoothDamp(p->f, value, p->velocity, dampTime, deltaTime) : value;
}
void Animator::setFloat(int id, float value, float dampTime, float deltaTime) {
  if (Param* p = param(id, AnimParamType::Float, {}))
    p->f = dampTime > 0 ? math::smoothDamp(p->f, value, p->velocity, dampTime, deltaTime) : value;
}
float Animator::getFloat(std::string_view name) const {
  const Param* p = param(stringToHash(name), AnimParamType::Float, name);
  return p ? p->f : 0.0f;
}
float Animator::getFloat(int id) const {
  const Param* p = param(id, AnimParamType::Float, {});
  return p ? p->f : 0.0f;
}

// ---------------------------------------------------------------------------
// layers and states

std::string Animator::layerName(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].def->name : std::string();
}

int Animator::layerIndex(std::string_view name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (layers_[i].def->name == name) return i;
  return -1;
}

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  // The base layer always counts in full.
  if (layer > 0 && layer < layerCount()) layers_[layer].weight = math::clamp01(weight);
}

// A negative layer searches all layers. The two outputs are needed by findState and dropped here.
bool Animator::hasState(int layer, std::string_view stateName) const {
  int l = 0, s = 0;
  return findState(stateName, layer, l, s);
}

// A non-negative next is the sole mark of a running transition; blend and nextTime may hold old
// values otherwise.
bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

AnimatorStateInfo Animator::info(const Layer& layer, int state, double time) const {
  AnimatorStateInfo out;
  // The default result is returned for no state, and isName is false for it when its name is
  // empty.
  if (state < 0) return out;
  const AnimStateDef& s = stateDef(layer, state);
  out.name = s.name;
  out.nameHash = stringToHash(s.name);
  out.layerName = layer.def->name;
  out.tag = s.tag;
  out.normalizedTime = static_cast<float>(time);
  const float length = s.length > 0 ? s.length : 1.0f;
  // This is the playing time at the state's own speed: 2 s at speed 2 or -2 gives 1 s. A speed of
  // 0 reports the plain length and avoids dividing by zero. The animator's overall speed is not
  // included.
  out.length = s.speed != 0 ? length / std::fabs(s.speed) : length;
  out.speed = s.speed;
  out.loop = s.loop;
  return out;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[layer];
  return info(l, l.state, l.time);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  if (!isInTransition(layer)) return {};
  const Layer& l = layers_[layer];
  return info(l, l.next, l.nextTime);
}

// Finds a state by name within one layer, or in all of them from the base up when layer is
// negative. The outputs are written just on success.
bool Animator::findState(std::string_view stateName, int layer, int& outLayer, int& outState) const {
  auto search = [&](std::string_view name, int only) {
    for (int li = 0; li < layerCount(); ++li) {
      if (only >= 0 && li != only) continue;
      const auto& states = layers_[li].def->states;
      for (size_t si = 0; si < states.size(); ++si)
        if (states[si].name == name) {
          outLayer = li;
          outState = static_cast<int>(si);
          return true;
        }
    }
    return false;
  };
  // The whole text is tried first, so a state with a dot in its own name is found before the text
  // is split.
  if (search(stateName, layer)) return true;
  // "Layer.State" names the layer too.
  const size_t dot = stateName.find('.');
  if (dot == std::string_view::npos) return false;
  // The split is at the first dot: Upper.Reload.Fast means state Reload.Fast in layer Upper. A
  // requested layer that differs from the named one is a failure.
  const int named = layerIndex(stateName.substr(0, dot));
  if (named < 0 || (layer >= 0 && named != layer)) return false;
  return search(stateName.substr(dot + 1), named);
}

void Animator::play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
  int li = 0, si = 0;
  if (!findState(stateName, layer, li, si)) {
    Log::warning(fmt::format("Animator on '{}': state '{}' could not be found", gameObject().name, stateName));
    return;
  }
  Layer& l = layers_[li];
  // Without a time, asking for the state already playing is ignored, so calling this each frame
  // does not restart it. Passing a time, even 0, does restart it. During a transition the call
  // goes through and cancels the blend.
  if (!normalizedTime && l.state == si && l.next < 0) return;
  l.next = -1;
  l.state = si;
  l.time = normalizedTime.value_or(0.0f);
  l.fresh = true;
}

void Animator::crossFade(std::string_view stateName, float duration, int layer,
                         std::optional<float> normalizedOffset) {
  int li = 0, si = 0;
  if (!findState(stateName, layer, li, si)) {
    Log::warning(fmt::format("Animator on '{}': state '{}' could not be found", gameObject().name, stateName));
    return;
  }
  Layer& l = layers_[li];
  // The same rule as in play: repeating the request for a settled state changes nothing unless an
  // offset is given.
  if (!normalizedOffset && l.state == si && l.next < 0) return;
  startTransition(l, si, duration, normalizedOffset.value_or(0.0f));
}

void Animator::startTransition(Layer& layer, int to, float duration, double offset) {
  // Without a duration there is nothing to blend, so the switch is made here and the layer is not
  // in transition afterwards.
  if (duration <= 0.0f) {
    layer.next = -1;
    layer.state = to;
    layer.time = offset;
    layer.fresh = true;
    return;
  }
  // The current state is kept and goes on playing until the blend completes. If a transition was
  // already running, its target is replaced and the new blend starts from zero.
  layer.next = to;
  layer.nextTime = offset;
  layer.nextFresh = true;
  layer.blend = 0;
  layer.blendDuration = duration;
}

// ---------------------------------------------------------------------------
// stepping

bool Animator::conditionsHold(const Transition& t) const {
  // An empty list holds, which leaves the decision to the exit time.
  for (const Condition& c : t.conditions) {
    const Param& p = params_[c.param];
    const float value = p.type == AnimParamType::Float ? p.f : static_cast<float>(p.i);
    bool holds = false;
    switch (c.mode) {
      case AnimConditionMode::If: holds = p.b; break;
      case AnimConditionMode::IfNot: holds = !p.b; break;
      case AnimConditionMode::Greater: holds = value > c.threshold; break;
      case AnimConditionMode::Less: holds = value < c.threshold; break;
      // The threshold is stored as a float and rounded to the nearest integer, so 2.9999 compares
      // as 3; plain truncation would give 2.
      case AnimConditionMode::Equals: holds = p.i == static_cast<int>(std::lround(c.threshold)); break;
      case AnimConditionMode::NotEqual: holds = p.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const Transition& t, double from, double to) const {
  if (!t.def->hasExitTime) return true;
  const double exit = t.def->exitTime;
  // An exit time below 1 comes round once per loop: 0.75 is met by a step from 1.7 to 1.8, at
  // 1.75. One of 1 or more, such as 2.5, is met a single time. The step itself must cross the
  // point, so conditions that turn true later wait for the next crossing.
  return anim::crossings(from, to, exit, exit < 1.0, false) > 0;
}

// Transitions from any state go before those of the current state, and within both groups the
// first match in definition order wins. The time range is the step just made, which exit times are
// tested against.
const Animator::Transition* Animator::pickTransition(const Layer& layer, double from, double to) const {
  for (const Transition& t : layer.transitions) {
    if (t.from != -1) continue;
    // Without this test a lasting condition would restart the current state step after step.
    if (t.to == layer.state && !t.def->canTransitionToSelf) continue;
    if (exitTimeReached(t, from, to) && conditionsHold(t)) return &t;
  }
  for (const Transition& t : layer.transitions)
    if (t.from == layer.state && exitTimeReached(t, from, to) && conditionsHold(t)) return &t;
  return nullptr;
}

double Animator::normalizedStep(const Layer& layer, int state, float dt) const {
  const AnimStateDef& s = stateDef(layer, state);
  const float length = s.length > 0 ? s.length : 1.0f;
  // The result is in clip lengths, not seconds: 0.1 s at speed 2 in a 4 s state is 0.05. It is
  // negative for states that play backwards.
  return static_cast<double>(dt) * s.speed / length;
}

void Animator::advance(float deltaTime) {
  // The animator's speed scales state times and blend durations alike, so at 0 the graph holds
  // still.
  const float dt = deltaTime * speed;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    if (l.state < 0) continue;
    // A layer that weighs nothing plays on but is not seen, so it sends nothing.
    const bool sendEvents = i == 0 || l.weight > 0.0f;

    const AnimStateDef& current = stateDef(l, l.state);
    // The time before the step is kept because events and exit times are both judged on the range
    // it covers.
    const double from = l.time;
    l.time += normalizedStep(l, l.state, dt);
    if (sendEvents) anim::collectEvents(current.events, from, l.time, current.loop, l.fresh, pending_);
    l.fresh = false;

    if (l.next >= 0) {
      const AnimStateDef& next = stateDef(l, l.next);
      const double nextFrom = l.nextTime;
      l.nextTime += normalizedStep(l, l.next, dt);
      if (sendEvents) anim::collectEvents(next.events, nextFrom, l.nextTime, next.loop, l.nextFresh, pending_);
      l.nextFresh = false;
      // The blend counts seconds, unlike the normalised state times. The small tolerance below
      // keeps rounding in the sum from costing one more frame.
      l.blend += dt;
      if (l.blend >= l.blendDuration - 1e-6f) {
        l.state = l.next;
        // The target continues from where it got to during the blend. It is not marked fresh,
        // since its starting events were already handled while it was next.
        l.time = l.nextTime;
        l.next = -1;
      }
      // No transition is picked while one is running, nor in the step that ends it. Triggers set
      // meanwhile stay set for the next step.
      continue;
    }

    if (const Transition* t = pickTransition(l, from, l.time)) {
      // Taking a transition uses up the triggers it tested with If; those tested with IfNot are
      // untouched. As parameters are shared, a layer with a lower index takes a trigger before
      // later layers can see it.
      for (const Condition& c : t->conditions)
        if (params_[c.param].type == AnimParamType::Trigger && c.mode == AnimConditionMode::If)
          params_[c.param].b = false;
      // The target does not move in this step; its first time and events come with the next
      // advance.
      startTransition(l, t->to, t->def->duration, t->def->offset);
    }
  }
  if (!pending_.empty()) {
    std::vector<anim::PendingEvent> events;
    // The list is taken over before sending, so a method that resets this animator or advances it
    // again cannot disturb the events being sent.
    events.swap(pending_);
    anim::sendEvents(gameObject(), events);
  }
}

void Animator::onEnable() {
  // The reset comes before the animator joins the system, so its first step starts from the
  // default states.
  if (resetOnEnable_) resetState();
  resetOnEnable_ = false;
  world().system<AnimSystem>().add(*this);
}

void Animator::onDisable() {
  world().system<AnimSystem>().remove(*this);
  // The reset is put off until the next enable, so the states and parameters can still be read
  // while the animator is disabled.
  if (!keepStateOnDisable) resetOnEnable_ = true;
}

}  // namespace eng
