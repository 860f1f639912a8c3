#pragma once
// An animator runs a state graph (AnimatorController) on its object: one
// current state per layer with a normalised time, transitions driven by the
// parameters and exit times, and animation events sent to the object's
// behaviours by method name. Nothing is posed or drawn; what a player would
// see is the state and time that tests and game code read.
//
// The anim system advances every enabled animator after the behaviours'
// update, on game time (or real time with UpdateMode::UnscaledTime), scaled
// by `speed`. One transition at most starts per layer and step; while a
// transition blends, no other starts, and both states play and send their
// events. play() and crossFade() take effect at once. Disabling the animator
// (or its object) resets its states and parameters when it is enabled again,
// unless `keepStateOnDisable`.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace eng {

/// What an animator reports about one state of a layer.
struct AnimatorStateInfo {
  std::string name;           ///< empty when there is no such state
  int nameHash = 0;
  std::string layerName;
  std::string tag;
  float normalizedTime = 0;   ///< loops passed in the integer part; a clip that plays once goes past 1 and stays
  float length = 0;           ///< seconds of one pass at the state's speed
  float speed = 1;
  bool loop = false;

  /// True for the state's name or its "Layer.State" path.
  bool isName(std::string_view stateName) const;
  bool isTag(std::string_view t) const { return !name.empty() && tag == t; }
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  float speed = 1.0f;
  UpdateMode updateMode = UpdateMode::Normal;
  bool keepStateOnDisable = false;

  /// Checks the graph, then puts every layer in its default state at time 0
  /// and every parameter at its default.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// The identifier the hash overloads take.
  static int stringToHash(std::string_view name);

  // Parameters. Setting or reading an unknown parameter, or one of another
  // kind, logs a warning (once per name) and does nothing / reads the default.
  bool hasParameter(std::string_view name) const;
  int parameterCount() const { return static_cast<int>(params_.size()); }
  void setTrigger(std::string_view name);
  void setTrigger(int id);
  void resetTrigger(std::string_view name);
  void resetTrigger(int id);
  /// A trigger that is set and waiting for a transition to consume it.
  bool isTriggerSet(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  void setBool(int id, bool value);
  bool getBool(std::string_view name) const;
  bool getBool(int id) const;
  void setInteger(std::string_view name, int value);
  void setInteger(int id, int value);
  int getInteger(std::string_view name) const;
  int getInteger(int id) const;
  void setFloat(std::string_view name, float value);
  void setFloat(int id, float value);
  /// Moves the parameter toward `value`, smoothly over about `dampTime`
  /// seconds, by a step of `deltaTime`; called each frame.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void setFloat(int id, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;
  float getFloat(int id) const;

  // Layers and states.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string layerName(int layer) const;
  int layerIndex(std::string_view name) const;  ///< -1 when there is none
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);
  bool hasState(int layer, std::string_view stateName) const;
  AnimatorStateInfo currentStateInfo(int layer) const;
  /// The state being blended into; empty outside a transition.
  AnimatorStateInfo nextStateInfo(int layer) const;
  bool isInTransition(int layer) const;

  /// Jumps to a state. `layer` -1: the first layer that has it. Without
  /// `normalizedTime`, a state that is already current goes on as it is;
  /// otherwise it starts at that time.
  void play(std::string_view stateName, int layer = -1,
            std::optional<float> normalizedTime = std::nullopt);
  /// Blends into a state over `duration` seconds (0: at once), starting it
  /// at `normalizedOffset` (0 by default). The current state, when no offset
  /// is given, goes on as it is.
  void crossFade(std::string_view stateName, float duration, int layer = -1,
                 std::optional<float> normalizedOffset = std::nullopt);
  /// Every layer back to its default state, every parameter to its default.
  void rebind();

  /// Advances the graph by `deltaTime` seconds (before `speed`) and sends the
  /// events passed. The anim system calls it each frame; tests may too.
  void advance(float deltaTime);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Condition {
    int param;
    AnimConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    const AnimTransition* def;
  };
  struct Layer {
    const AnimLayerDef* def = nullptr;
    std::vector<Transition> transitions;
    int defaultState = 0;
    float weight = 1.0f;
    // The current state, and the state being blended into (-1: none).
    int state = -1;
    double time = 0;
    bool fresh = true;  // entered since the last step: events at its start time fire
    int next = -1;
    double nextTime = 0;
    bool nextFresh = true;
    float blend = 0;
    float blendDuration = 0;
  };
  struct Param {
    std::string name;
    int hash;
    AnimParamType type;
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of damped float changes
  };

  void compile();
  void resetState();
  Param* param(int hash, AnimParamType type, std::string_view nameForWarning);
  const Param* param(int hash, AnimParamType type, std::string_view nameForWarning) const;
  void warnOnce(std::string_view name, std::string_view problem) const;
  bool conditionsHold(const Transition& t) const;
  bool exitTimeReached(const Transition& t, double from, double to) const;
  const Transition* pickTransition(const Layer& layer, double from, double to) const;
  void startTransition(Layer& layer, int to, float duration, double offset);
  bool findState(std::string_view stateName, int layer, int& outLayer, int& outState) const;
  AnimatorStateInfo info(const Layer& layer, int state, double time) const;
  const AnimStateDef& stateDef(const Layer& layer, int state) const { return layer.def->states[state]; }
  double normalizedStep(const Layer& layer, int state, float dt) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Layer> layers_;
  std::vector<Param> params_;
  std::vector<anim::PendingEvent> pending_;
  mutable std::unordered_set<std::string> warned_;
  bool resetOnEnable_ = false;
};

}  // namespace eng
