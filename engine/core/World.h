#pragma once
// The world runs the frame loop and owns every scene object, the scenes, the
// templates, the routines and delayed calls, and the engine modules' systems.
//
// One frame, in order:
//   1. clocks advance; posted main-thread work runs; systems' beginFrame
//   2. start() for behaviours that became live since the last frame
//   3. fixed steps (0..n): fixedUpdate, systems' fixedStep (physics and its
//      contact callbacks), routines waiting for the fixed step
//   4. update; routines and delayed calls that are due; systems' update
//   5. lateUpdate; systems' lateUpdate; routines waiting for the end of frame
//   6. systems' endFrame; destruction requested this frame; a pending scene
//      load; destruction requested while that scene woke
// Objects and timers made during a frame are iterated from the next one.
//
// Destruction: destroy() marks the object and, for as long as they hang under
// it, its descendants; at the end of the frame the dying set is what hangs
// under it then. Every behaviour in the set gets onDisable, then every one
// gets onDestroy; whatever those hooks attach under a dying object goes with
// it (through the same hooks), and an object a hook moves out of the set
// still goes. A component whose object is dying goes with it, once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace eng {

/// An engine module's per-world state, called at fixed points of the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void endFrame() {}
  /// Before the objects of the outgoing scene are destroyed.
  virtual void sceneUnloading(const Scene&) {}
  /// After the new scene's objects are built and awake.
  virtual void sceneLoaded(const Scene&) {}
  /// Lower runs first within each phase.
  virtual int order() const { return 0; }
};

struct TimeState {
  double time = 0;            ///< game seconds (scaled)
  double unscaledTime = 0;    ///< real seconds since start (fake clock in headless runs)
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float frameStep = 1.0f / 60.0f;  ///< real seconds per frame of the headless loop
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;

  /// The length of the step being run: the fixed step inside fixedUpdate and
  /// the physics step, the frame's game time otherwise.
  float stepDelta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world of this process (game code reaches it through statics).
  static World& current();
  static bool exists();

  // --- the loop ---------------------------------------------------------
  void step();
  void stepFrames(int frames);
  /// Steps frames until `seconds` of real (unscaled) time have passed.
  void stepSeconds(double seconds);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void setTimeScale(float scale);

  // --- objects ----------------------------------------------------------
  /// A new object in the active scene (or under `parent`, in its scene).
  GameObject& create(std::string name, Transform* parent = nullptr);
  /// Destroys an object (with the children it has at the end of the frame) or
  /// a component at the end of the frame, or after `delay` seconds of game time.
  void destroy(Object* target, float delay = 0.0f);
  /// Moves a root object to the persistent scene: it survives scene loads.
  void dontDestroyOnLoad(GameObject& object);

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  /// First active object with that name.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// Every active object whose name contains `part`, in the world's
  /// enumeration order (the order find() searches).
  std::vector<GameObject*> findAllNameContaining(std::string_view part) const;
  std::vector<GameObject*> rootObjects(int sceneHandle) const;
  size_t objectCount() const;

  // --- templates ----------------------------------------------------------
  using TemplateBuilder = std::function<GameObject&(World&)>;
  void defineTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  /// Builds a fresh copy of a template; null (and a logged error) if unknown.
  GameObject* instantiate(std::string_view name, Transform* parent = nullptr);
  GameObject* instantiate(std::string_view name, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);

  /// While a build scope is open, new behaviours wait to wake until it
  /// closes, so a builder can set their fields first (as a scene file would).
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- scenes -------------------------------------------------------------
  BuildList& buildList() { return buildList_; }
  const Scene& activeScene() const { return activeScene_; }
  /// Takes effect at the end of the frame. Unknown scenes are logged and ignored.
  void loadScene(int buildIndex);
  void loadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  /// Frames an asynchronous load takes to reach 0.9 progress.
  int asyncLoadFrames = 6;
  /// Called after each scene has loaded and woken; dies with `owner`.
  void onSceneLoaded(Object* owner, std::function<void(const Scene&)> fn);

  // --- systems ------------------------------------------------------------
  /// The world's instance of an engine module's system, made on first use.
  template <class T>
  T& system() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    addSystem(typeid(T), std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- application events -----------------------------------------------
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  /// onApplicationQuit to every behaviour, then every object is destroyed.
  void quit();

  // --- used by behaviours -------------------------------------------------
  RoutineHandle startRoutine(Behaviour& owner, Routine routine, std::string name);
  void stopRoutine(RoutineHandle routine);
  void stopRoutines(const Behaviour& owner, std::string_view name = {});
  bool isRunning(RoutineHandle routine) const;
  void addInvoke(Behaviour& owner, std::string name, float delay, float rate);
  void cancelInvokes(const Behaviour& owner, std::string_view name = {});
  bool isInvoking(const Behaviour& owner, std::string_view name = {}) const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend struct Routine::Nested;

  struct InvokeEntry {
    Handle<Behaviour> target;
    std::string name;
    double due;
    float rate;  // < 0: once
    int64_t frameAdded;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Handle<Object> target;
    double due;
  };
  struct SceneListener {
    Handle<Object> owner;
    bool hasOwner;
    std::function<void(const Scene&)> fn;
  };
  struct PendingLoad {
    int buildIndex = -1;
    std::shared_ptr<AsyncLoad> async;
  };

  // lifecycle plumbing
  void registerBehaviour(Behaviour& b, uint32_t hooks);
  void wake(Behaviour& b);
  void refreshLive(Behaviour& b);
  void activeChanged(GameObject& root);
  void destroyMarksChanged(GameObject& root);
  void componentsWake(GameObject& o);
  void closeBuild();

  // frame phases
  void runStarts();
  void runFixedSteps();
  void runBehaviours(uint32_t hook);
  void runRoutines(Wait::Kind phase);
  void runInvokes();
  void runDelayedDestroys();
  void processDestroys();
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void destroyStrays();
  void dropBehaviours(const std::unordered_set<Behaviour*>& dead);
  void freeDying();
  void processSceneLoad();
  void advanceAsyncLoads();
  void compact();
  void addSystem(std::type_index type, std::unique_ptr<System> system);
  void forEachSystem(const std::function<void(System&)>& fn);
  void sortSystems();
  std::shared_ptr<AsyncLoad> queueAsync(int buildIndex);

  void reapRoutines();

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> fixedList_, updateList_, lateList_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> wakeQueue_;
  std::vector<GameObject*> dyingSet_;  // this batch's dying set, in hook order
  int buildDepth_ = 0;
  bool listsDirty_ = false;

  RoutineScheduler routines_{time_};
  std::vector<InvokeEntry> invokes_;

  std::map<std::string, TemplateBuilder, std::less<>> templates_;

  BuildList buildList_;
  Scene activeScene_;
  int nextSceneHandle_ = 1;
  PendingLoad pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::vector<SceneListener> sceneListeners_;

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;
  std::vector<System*> pendingSystems_;  // made while the list was being walked
  int walkingSystems_ = 0;
};

}  // namespace eng
