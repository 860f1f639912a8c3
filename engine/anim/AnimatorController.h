#pragma once
// The definition of an animator's state graph, as content authors it: the
// parameters, and per layer the states (a clip's length, loop flag, speed and
// events) and the transitions between them. An animator checks a definition
// when it is given one: a transition to an unknown state or on an unknown
// parameter is logged with the controller, layer and names, and left out.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->name = "Gun";
//   c->parameters = {{.name = "Fire", .type = AnimParamType::Trigger}};
//   c->layers = {{.states = {{.name = "Idle", .length = 1, .loop = true},
//                            {.name = "Fire", .length = 0.3f}},
//                 .transitions = {{.to = "Fire", .conditions = {{.parameter = "Fire"}}, .duration = 0},
//                                 {.from = "Fire", .to = "Idle", .hasExitTime = true}}}};

#include <string>
#include <vector>

#include "engine/anim/AnimEvent.h"

namespace eng {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameter {
  std::string name{};
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// If / IfNot test a bool or trigger; Greater / Less a float or int against
/// the threshold; Equals / NotEqual an int.
enum class AnimConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  std::string parameter{};
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0.0f;
};

/// A transition is taken when all its conditions hold and, with an exit time,
/// in the step in which the source state passes that normalised time (below
/// 1: once in each loop; from 1: once). The triggers it tests are consumed.
/// Transitions from any state are tested before those of the current state.
struct AnimTransition {
  std::string from{};  ///< source state; empty: from any state
  std::string to{};
  std::vector<AnimCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;            ///< normalised time of the source state
  float duration = 0.25f;           ///< seconds the blend into `to` takes
  float offset = 0.0f;              ///< normalised time `to` starts at
  bool canTransitionToSelf = true;  ///< an any-state transition may restart its own target
};

struct AnimStateDef {
  std::string name{};
  float length = 1.0f;  ///< seconds of the state's clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::string tag{};
  std::vector<AnimEvent> events{};  ///< in time order
};

struct AnimLayerDef {
  std::string name = "Base Layer";
  float weight = 1.0f;       ///< starting weight; the first layer always weighs 1
  std::string defaultState{};  ///< empty: the first state
  std::vector<AnimStateDef> states{};
  std::vector<AnimTransition> transitions{};
};

struct AnimatorController {
  std::string name{};
  std::vector<AnimParameter> parameters{};
  std::vector<AnimLayerDef> layers{};
};

}  // namespace eng
