/*
 * Owns the objects, systems, routines and timed calls of the one current world, and advances them
 * a frame at a time through step(). Objects activated while a BuildScope is open are queued and
 * wake when the outermost scope closes; after that refreshLive decides when a behaviour gets
 * onEnable and onDisable. Destruction is staged: destroy marks and queues, processDestroys runs
 * the hooks and frees. Freed entries leave null slots that compact sweeps at the end of the step,
 * so loops that walk the lists by index stay valid while hooks run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>

#include "engine/core/Calendar.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {
namespace {
// Not owning: the constructor sets it and the destructor clears it. The static clock accessors and
// nested routines reach the world through it.
World* gCurrent = nullptr;
// Slack in seconds for comparing sums of many frame steps, whose rounding error could otherwise
// push something due now into the next frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// ---------------------------------------------------------------------------
// construction

World::World() {
  assert(!gCurrent && "only one world may exist at a time");
  gCurrent = this;
  Trace::setClock([this] { return time_.unscaledTime; });
}

World::~World() {
  // Routine frames refer to their behaviours: end them first, quietly.
  routines_.clear();
  // Objects go while the systems still exist, so a component's destructor can still reach them;
  // the raw pointers in systemOrder_ go before their owners.
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  // The clock callback captures this world and must not outlive it.
  Trace::setClock({});
  gCurrent = nullptr;
}

World& World::current() {
  assert(gCurrent && "no world exists");
  return *gCurrent;
}

bool World::exists() { return gCurrent != nullptr; }

// At scale 0 game time and the fixed steps stand still, while unscaled time goes on.
void World::setTimeScale(float scale) { time_.timeScale = std::clamp(scale, 0.0f, 100.0f); }

// ---------------------------------------------------------------------------
// objects

GameObject& World::create(std::string name, Transform* parent) {
  // A child belongs to its parent's scene, even the persistent one; only a root takes the active
  // scene.
  const int scene = parent ? parent->gameObject().sceneHandle() : activeScene_.handle;
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene)));
  // The vector holds pointers, so this reference survives when later creations make it grow.
  GameObject& o = *objects_.back();
  if (parent) o.transform().setParent(parent, false);
  return o;
}

void World::destroy(Object* target, float delay) {
  if (!target) return;
  if (delay > 0.0f) {
    // Nothing is marked yet: until the delay is over the object is still found and updated. The
    // handle covers a target that dies earlier by other means.
    delayedDestroys_.push_back({Handle<Object>(target), time_.time + delay});
    return;
  }
  if (auto* o = dynamic_cast<GameObject*>(target)) {
    if (o->destroyRequested_ || o->dying_) return;
    o->destroyRequested_ = true;
    // The mark spreads over the subtree at once, so searches and update passes skip it although
    // the memory stays until processDestroys.
    destroyMarksChanged(*o);
  }
  destroyQueue_.emplace_back(target);
}

void World::dontDestroyOnLoad(GameObject& object) {
  // The whole tree is moved, starting at its root: a scene load destroys by root, and a persistent
  // child under an ordinary root would go with it.
  Transform& root = object.transform().root();
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = kPersistentScene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllNameContaining(std::string_view part) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->name.find(part) != std::string::npos)
      out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::rootObjects(int sceneHandle) const {
  std::vector<GameObject*> out;
  // Unlike the find methods, this also returns inactive roots and those marked for destruction.
  for (const auto& o : objects_)
    if (o && o->scene_ == sceneHandle && !o->transform().parent()) out.push_back(o.get());
  return out;
}

size_t World::objectCount() const {
  // Freed objects leave null slots until compact runs, so the size of the vector would count too
  // many.
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

// ---------------------------------------------------------------------------
// lifecycle

void World::registerBehaviour(Behaviour& b, uint32_t hooks) {
  b.hooks_ = hooks;
  behaviours_.push_back(&b);
  // The hook bits decide which passes visit the behaviour; behaviours_ holds it in any case, for
  // application events.
  if (hooks & kHookFixedUpdate) fixedList_.push_back(&b);
  if (hooks & kHookUpdate) updateList_.push_back(&b);
  if (hooks & kHookLateUpdate) lateList_.push_back(&b);
}

void World::wake(Behaviour& b) {
  GameObject& o = b.gameObject();
  if (b.awoken_ || !o.activeInHierarchy_ || o.destroying_) return;
  // Set before the hook runs, so a nested wake from inside awake() returns at once. If awake()
  // disables the behaviour, refreshLive then sends no onEnable.
  b.awoken_ = true;
  b.awake();
  refreshLive(b);
}

void World::refreshLive(Behaviour& b) {
  const GameObject& o = b.gameObject();
  const bool should = b.awoken_ && b.enabled_ && o.activeInHierarchy_ && !o.destroying_;
  if (should == b.live_) return;
  // Stored before the hook, so a hook that switches the behaviour again is compared with the new
  // state.
  b.live_ = should;
  if (should) {
    b.onEnable();
    // onEnable may have switched it off again, hence the second look at live_. startQueued_ keeps
    // a behaviour toggled several times before its start from being queued twice.
    if (!b.started_ && !b.startQueued_ && b.live_) {
      b.startQueued_ = true;
      startQueue_.push_back(&b);
    }
  } else {
    b.onDisable();
  }
}

void World::componentsWake(GameObject& o) {
  // Index loop: a hook may add components to its own object.
  for (size_t i = 0; i < o.components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) {
      if (!b->awoken_) {
        wake(*b);
      } else {
        refreshLive(*b);
      }
    }
}

void World::activeChanged(GameObject& root) {
  // Walk the subtree in pre-order, updating each object's hierarchy flag and
  // telling its behaviours.
  std::vector<GameObject*> order{&root};
  for (size_t i = 0; i < order.size(); ++i)
    for (Transform* c : order[i]->transform().children()) order.push_back(&c->gameObject());
  for (GameObject* o : order) {
    const Transform* p = o->transform().parent();
    // Parents stand before their children in the list, so the parent's flag is already up to date
    // here. A child that is itself switched off stays inactive when its parent comes on.
    const bool now = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = now;
    if (now) {
      if (buildDepth_ > 0) {
        // During a build the hooks wait, so that they see the finished tree.
        wakeQueue_.push_back(o);
      } else {
        componentsWake(*o);
      }
    } else {
      for (size_t i = 0; i < o->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
          refreshLive(*b);
          // Deactivation ends the routines for good; becoming active again does not bring them
          // back.
          stopRoutines(*b);
        }
    }
  }
}

void World::destroyMarksChanged(GameObject& root) {
  // An object is marked while it or an ancestor is to be destroyed: moving it
  // under a marked parent marks it, moving it out clears the mark again.
  std::vector<GameObject*> order{&root};
  std::vector<GameObject*> cleared;
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject* o = order[i];
    const Transform* p = o->transform().parent();
    // An object's own request stays with it wherever it is moved; only a mark inherited from a
    // parent can be cleared by moving out.
    const bool now = o->dying_ || o->destroyRequested_ || (p && p->gameObject().destroying_);
    if (now == o->destroying_) continue;  // so is everything below it
    o->destroying_ = now;
    if (!now) cleared.push_back(o);
    for (Transform* c : o->transform().children()) order.push_back(&c->gameObject());
  }
  // Behaviours added while the mark stood did not wake: they do now.
  for (GameObject* o : cleared) {
    if (!o->activeInHierarchy_) continue;
    if (buildDepth_ > 0) {
      wakeQueue_.push_back(o);
    } else {
      componentsWake(*o);
    }
  }
}

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
World::BuildScope::~BuildScope() {
  // Scopes nest, and only the outermost one wakes the queue, so a template built from other
  // templates wakes as a whole.
  if (--world_.buildDepth_ == 0) world_.closeBuild();
}

void World::closeBuild() {
  // Wake in creation order; waking may create more objects, which join the queue.
  for (size_t i = 0; i < wakeQueue_.size(); ++i) {
    Handle<GameObject> o(wakeQueue_[i]);
    if (o && o->activeInHierarchy_) componentsWake(*o);
  }
  wakeQueue_.clear();
}

// ---------------------------------------------------------------------------
// templates

void World::defineTemplate(std::string name, TemplateBuilder builder) { templates_[std::move(name)] = std::move(builder); }

bool World::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* World::instantiate(std::string_view name, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::error(fmt::format("Template '{}' is not defined", name));
    return nullptr;
  }
  // The scope closes on return, after parent and pose are set, so awake() already sees the object
  // in its final place.
  BuildScope scope(*this);
  GameObject& root = it->second(*this);
  if (parent) root.transform().setParent(parent, false);
  return &root;
}

GameObject* World::instantiate(std::string_view name, Vec3 position, Quat rotation, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Log::error(fmt::format("Template '{}' is not defined", name));
    return nullptr;
  }
  BuildScope scope(*this);
  GameObject& root = it->second(*this);
  if (parent) root.transform().setParent(parent, false);
  // The pose is in world space, so it is set after the parenting, which would otherwise shift it.
  root.transform().setPositionAndRotation(position, rotation);
  return &root;
}

// ---------------------------------------------------------------------------
// scenes

void World::loadScene(int buildIndex) {
  if (!buildList_.byIndex(buildIndex)) {
    Log::error(fmt::format("Scene with build index {} couldn't be loaded because it is not in the build list",
                           buildIndex));
    return;
  }
  // Only noted here; the switch happens at the end of the step, outside the update passes. A later
  // request in the same frame replaces this one.
  pendingLoad_ = {buildIndex, nullptr};
}

void World::loadScene(std::string_view name) {
  const BuildList::Entry* e = buildList_.byName(name);
  if (!e) {
    Log::error(fmt::format("Scene '{}' couldn't be loaded because it is not in the build list", name));
    return;
  }
  pendingLoad_ = {e->index, nullptr};
}

std::shared_ptr<AsyncLoad> World::queueAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  op->buildIndex = buildIndex;
  // The caller shares this object: it reads the progress and can hold back the activation through
  // allowSceneActivation.
  asyncLoads_.push_back(op);
  return op;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(int buildIndex) {
  if (!buildList_.byIndex(buildIndex)) {
    Log::error(fmt::format("Scene with build index {} couldn't be loaded because it is not in the build list",
                           buildIndex));
    return nullptr;
  }
  return queueAsync(buildIndex);
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
  const BuildList::Entry* e = buildList_.byName(name);
  if (!e) {
    Log::error(fmt::format("Scene '{}' couldn't be loaded because it is not in the build list", name));
    return nullptr;
  }
  return queueAsync(e->index);
}

void World::onSceneLoaded(Object* owner, std::function<void(const Scene&)> fn) {
  // Whether there was an owner is stored separately, since an empty handle alone could mean either
  // no owner or one that has died.
  sceneListeners_.push_back({Handle<Object>(owner), owner != nullptr, std::move(fn)});
}

void World::advanceAsyncLoads() {
  for (auto& op : asyncLoads_) {
    if (op->progress < 0.9f) {
      // With asyncLoadFrames at 2 the progress goes 0.45, 0.9, and the third call hands the load
      // over if activation is allowed. A count of zero or less is taken as 1.
      op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(std::max(1, asyncLoadFrames)));
    } else if (op->allowSceneActivation && pendingLoad_.buildIndex < 0) {
      pendingLoad_ = {op->buildIndex, op};
    }
  }
  std::erase_if(asyncLoads_, [this](const auto& op) { return op == pendingLoad_.async; });
}

void World::processSceneLoad() {
  if (pendingLoad_.buildIndex < 0) return;
  // Emptied before any hook or builder runs, so a load they request is kept for the next frame.
  const PendingLoad load = std::exchange(pendingLoad_, PendingLoad{});
  const BuildList::Entry* entry = buildList_.byIndex(load.buildIndex);
  if (!entry) return;

  if (activeScene_.valid())
    forEachSystem([&](System& s) { s.sceneUnloading(activeScene_); });
  // Everything that is not persistent goes, with its callbacks.
  for (auto& o : objects_)
    if (o && o->scene_ != kPersistentScene && !o->transform().parent()) destroy(o.get());
  // Runs the old scene's hooks and frees its objects before activeScene_ changes. Queuing the
  // roots was enough, as destroyNow collects what hangs under them.
  processDestroys();

  // Must come before the build, because create() stamps new roots with this handle.
  activeScene_ = Scene{nextSceneHandle_++, entry->index, entry->name};
  {
    BuildScope scope(*this);
    entry->build(*this);
  }
  forEachSystem([&](System& s) { s.sceneLoaded(activeScene_); });
  Trace::emit("scene", fmt::format("{} {}", activeScene_.buildIndex, activeScene_.name));
  // The count is fixed first, so a listener added by another listener hears only of the next load.
  const size_t n = sceneListeners_.size();
  for (size_t i = 0; i < n; ++i) {
    SceneListener& l = sceneListeners_[i];
    if (l.hasOwner && !l.owner) continue;
    auto fn = l.fn;  // the listener may add listeners
    fn(activeScene_);
  }
  std::erase_if(sceneListeners_, [](const SceneListener& l) { return l.hasOwner && !l.owner; });
  if (load.async) {
    load.async->progress = 1.0f;
    // Set last: by the time the caller sees it, the objects are awake and the listeners have run.
    load.async->isDone = true;
  }
}

// ---------------------------------------------------------------------------
// systems and application events

void World::addSystem(std::type_index type, std::unique_ptr<System> system) {
  System* raw = system.get();
  systems_.emplace(type, std::move(system));
  if (walkingSystems_ > 0) {
    // Made from inside a system hook: it joins once the walk is over, so the
    // list being walked never changes under it.
    pendingSystems_.push_back(raw);
    return;
  }
  systemOrder_.push_back(raw);
  sortSystems();
}

void World::sortSystems() {
  // Stable, so systems of equal order keep the sequence in which they joined.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const System* a, const System* b) { return a->order() < b->order(); });
}

void World::forEachSystem(const std::function<void(System&)>& fn) {
  ++walkingSystems_;
  for (System* s : systemOrder_) fn(*s);
  // Walks can nest; only the outermost one may change the list.
  if (--walkingSystems_ == 0 && !pendingSystems_.empty()) {
    systemOrder_.insert(systemOrder_.end(), pendingSystems_.begin(), pendingSystems_.end());
    pendingSystems_.clear();
    sortSystems();
  }
}

void World::sendApplicationPause(bool paused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->live_) b->onApplicationPause(paused);
}

void World::sendApplicationFocus(bool focused) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->live_) b->onApplicationFocus(focused);
}

void World::quit() {
  // Disabled behaviours are told too, as long as they have had their awake().
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->awoken_) b->onApplicationQuit();
  for (auto& o : objects_)
    if (o && !o->transform().parent()) destroy(o.get());
  processDestroys();
  compact();
}

// ---------------------------------------------------------------------------
// the frame

void World::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) step();
}

void World::stepSeconds(double seconds) {
  // The slack keeps rounding from adding a frame: ten steps of 0.1 sum to 0.9999999999999999,
  // which must count as one second. Zero or negative seconds run no step.
  const double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end) step();
}

void World::step() {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = t.frameStep;
  t.unscaledTime += t.frameStep;
  Calendar::advance(t.frameStep);
  t.deltaTime = t.frameStep * t.timeScale;
  t.time += t.deltaTime;

  MainThread::drain();
  forEachSystem([&](System& s) { s.beginFrame(); });

  // Starts come before the fixed steps and updates, which skip a behaviour that has not started.
  runStarts();
  runFixedSteps();

  runBehaviours(kHookUpdate);
  runRoutines(Wait::Kind::NextFrame);
  runInvokes();
  runDelayedDestroys();
  forEachSystem([&](System& s) { s.update(); });

  runBehaviours(kHookLateUpdate);
  forEachSystem([&](System& s) { s.lateUpdate(); });
  runRoutines(Wait::Kind::EndOfFrame);

  forEachSystem([&](System& s) { s.endFrame(); });
  processDestroys();
  advanceAsyncLoads();
  processSceneLoad();
  // A second round, for what the new scene's builder, hooks and listeners asked to destroy.
  processDestroys();
  reapRoutines();
  compact();
}

void World::runStarts() {
  // Behaviours that become live during these calls start next frame.
  std::vector<Behaviour*> batch;
  batch.swap(startQueue_);
  for (Behaviour* b : batch) {
    // Cleared even when the start is skipped, so a behaviour that was switched off in time is
    // queued again when it next becomes live.
    b->startQueued_ = false;
    if (!b->live_ || b->started_) continue;
    b->started_ = true;
    b->start();
  }
}

void World::runFixedSteps() {
  TimeState& t = time_;
  // Fixed time catches up with game time in whole steps. With a step of 0.02 and frames of 0.05,
  // the first frame runs two (to 0.04) and the second three (to 0.10).
  while (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeEpsilon) {
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    t.inFixedStep = true;
    runBehaviours(kHookFixedUpdate);
    forEachSystem([&](System& s) { s.fixedStep(t.fixedDeltaTime); });
    // Lowered before the routines resume, so they run outside the fixed step as far as the clock
    // is concerned.
    t.inFixedStep = false;
    runRoutines(Wait::Kind::FixedStep);
  }
}

void World::runBehaviours(uint32_t hook) {
  std::vector<Behaviour*>& list =
      hook == kHookUpdate ? updateList_ : (hook == kHookLateUpdate ? lateList_ : fixedList_);
  const size_t n = list.size();  // behaviours added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    // Marked objects get no more updates even though they are still in memory until the end of the
    // step.
    if (!b || !b->live_ || !b->started_ || b->gameObject().destroying_) continue;
    switch (hook) {
      case kHookUpdate: b->update(); break;
      case kHookLateUpdate: b->lateUpdate(); break;
      default: b->fixedUpdate(); break;
    }
  }
}

void World::runInvokes() {
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    // A call added this frame waits for the next one, even with zero delay.
    if (invokes_[i].cancelled || invokes_[i].frameAdded >= time_.frameCount) continue;
    if (invokes_[i].due > time_.time + kTimeEpsilon) continue;
    Behaviour* b = invokes_[i].target.get();
    if (!b) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Copied, and entries are reached by index throughout, because the called method may add
    // invokes and move the vector's storage.
    const std::string name = invokes_[i].name;
    if (invokes_[i].rate < 0) {
      // A negative rate means a single call. It is closed before the call, so the method can
      // schedule itself anew.
      invokes_[i].cancelled = true;
    } else {
      // Counted from the last due time, not from now, so the rhythm does not drift: due 1.0 at
      // rate 0.5, run at 1.2, is next due at 1.5. A long frame is made up at one call per frame.
      invokes_[i].due += std::max(invokes_[i].rate, 0.0001f);
    }
    if (!b->call(name)) {
      Log::warning(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", b->name(), name));
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::addInvoke(Behaviour& owner, std::string name, float delay, float rate) {
  invokes_.push_back({Handle<Behaviour>(&owner), std::move(name), time_.time + std::max(0.0f, delay), rate,
                      time_.frameCount});
}

void World::cancelInvokes(const Behaviour& owner, std::string_view name) {
  for (InvokeEntry& e : invokes_)
    if (e.target.get() == &owner && (name.empty() || e.name == name)) e.cancelled = true;
}

bool World::isInvoking(const Behaviour& owner, std::string_view name) const {
  for (const InvokeEntry& e : invokes_)
    if (!e.cancelled && e.target.get() == &owner && (name.empty() || e.name == name)) return true;
  return false;
}

void World::runDelayedDestroys() {
  const size_t n = delayedDestroys_.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedDestroy& d = delayedDestroys_[i];
    if (d.due > time_.time + kTimeEpsilon) continue;
    if (Object* o = d.target.get()) destroy(o);
    d.target.reset();
  }
  // This also drops entries whose target died before its time came.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

void World::processDestroys() {
  // Destroying may request more destruction (onDestroy hooks); loop until quiet.
  // The queue holds handles: a hook may free what a later entry names.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> batch;
    // Requests made by the hooks land in the emptied queue and form the next round.
    batch.swap(destroyQueue_);
    for (const Handle<Object>& h : batch) {
      Object* o = h.get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (!g->dying_) destroyNow(*g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        // One whose object is dying has had its hooks and goes with it.
        if (!c->gameObject().dying_) destroyComponentNow(*c);
      }
    }
    destroyStrays();
    // Freed only after the hooks of the whole batch, so a hook can still reach other objects that
    // are going.
    freeDying();
  }
}

void World::destroyNow(GameObject& root) {
  // The dying set is what hangs under the object now; a branch already dying
  // (destroyed on its own earlier in this batch) has had its hooks.
  const size_t first = dyingSet_.size();
  dyingSet_.push_back(&root);
  for (size_t i = first; i < dyingSet_.size(); ++i)
    for (Transform* c : dyingSet_[i]->transform().children())
      if (!c->gameObject().dying_) dyingSet_.push_back(&c->gameObject());
  // dyingSet_ is shared by the batch; the range from first to end is what this call added and the
  // only part whose hooks it runs.
  const size_t end = dyingSet_.size();
  for (size_t i = first; i < end; ++i) {
    // The whole branch is marked before the first hook, and the mark is what makes refreshLive
    // below send onDisable.
    dyingSet_[i]->dying_ = true;
    dyingSet_[i]->destroying_ = true;
  }
  // The hooks may move, add and destroy things: walk by index and skip what
  // is gone.
  for (size_t i = first; i < end; ++i) {
    GameObject* o = dyingSet_[i];
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[k].get())) {
        refreshLive(*b);
        stopRoutines(*b);
        cancelInvokes(*b);
      }
  }
  // A separate pass, so the entire branch is disabled and its routines ended before the first
  // onDestroy.
  for (size_t i = first; i < end; ++i) {
    GameObject* o = dyingSet_[i];
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (auto* b = dynamic_cast<Behaviour*>(o->components_[k].get()); b && b->awoken_) b->onDestroy();
  }
}

void World::destroyStrays() {
  // Objects the hooks attached under a dying object go with it, through the
  // same hooks, until no hook attaches any more.
  for (;;) {
    std::vector<GameObject*> strays;
    for (GameObject* o : dyingSet_)
      for (Transform* c : o->transform().children())
        if (!c->gameObject().dying_) strays.push_back(&c->gameObject());
    if (strays.empty()) return;
    // An earlier stray in this list may have taken a later one with it, hence the check.
    for (GameObject* s : strays)
      if (!s->dying_) destroyNow(*s);
  }
}

void World::destroyComponentNow(Component& c) {
  if (&c == &c.gameObject().transform()) return;  // a transform goes only with its object
  GameObject& o = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Its object lives on, so clearing enabled_ is what makes refreshLive send onDisable.
    b->enabled_ = false;
    refreshLive(*b);
    stopRoutines(*b);
    cancelInvokes(*b);
    if (b->awoken_) b->onDestroy();
    // The lists hold raw pointers and must let go before the component is freed below.
    dropBehaviours({b});
  }
  std::erase_if(o.components_, [&](const auto& p) { return p.get() == &c; });
}

void World::dropBehaviours(const std::unordered_set<Behaviour*>& dead) {
  if (dead.empty()) return;
  // The start queue is included, as a behaviour can die before it has started.
  for (auto* list : {&behaviours_, &fixedList_, &updateList_, &lateList_, &startQueue_})
    for (Behaviour*& b : *list)
      if (b && dead.count(b)) b = nullptr;
  listsDirty_ = true;
}

void World::freeDying() {
  if (dyingSet_.empty()) return;
  // The behaviours are gathered now: a hook may have added some to a dying object.
  std::unordered_set<Behaviour*> dead;
  for (GameObject* o : dyingSet_)
    for (const auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) dead.insert(b);
  dropBehaviours(dead);
  const std::unordered_set<GameObject*> going(dyingSet_.begin(), dyingSet_.end());
  // Emptied before the objects are freed, so no dangling pointer remains in it. They can go in any
  // order, because a transform's destructor unlinks it from both parent and children.
  dyingSet_.clear();
  for (auto& slot : objects_)
    if (slot && going.count(slot.get())) slot.reset();
  listsDirty_ = true;
}

void World::compact() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Erasing keeps the order of the rest, so updates and searches go on in creation order.
  std::erase(objects_, nullptr);
  for (auto* list : {&behaviours_, &fixedList_, &updateList_, &lateList_, &startQueue_})
    std::erase(*list, nullptr);
}

// ---------------------------------------------------------------------------
// routines (scheduled by RoutineScheduler)

RoutineHandle World::startRoutine(Behaviour& owner, Routine routine, std::string name) {
  // An empty handle is the answer whenever nothing was started.
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy_ || owner.gameObject().destroying_) {
    Log::warning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                             owner.name()));
    return {};
  }
  return routines_.start(owner, std::move(routine), std::move(name));
}

// Returning false tells the awaiting coroutine not to suspend, so a child that ends at once costs
// its parent no frame.
bool Routine::Nested::await_suspend(Handle parent) { return World::current().routines_.nest(parent, child, childId); }

void World::runRoutines(Wait::Kind phase) { routines_.run(phase); }
void World::reapRoutines() { routines_.reap(); }
void World::stopRoutine(RoutineHandle routine) { routines_.stop(routine); }
void World::stopRoutines(const Behaviour& owner, std::string_view name) { routines_.stopAll(owner, name); }
bool World::isRunning(RoutineHandle routine) const { return routines_.isRunning(routine); }

}  // namespace eng
