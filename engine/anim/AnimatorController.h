#pragma once
// The named states an Animator plays, its parameters and the transitions between states. A skin is a
// controller of its own (same state names, other clips, rig or skin), swapped in at run time.
//
// File format (assets/<path>.json):
//
//   { "skeleton": "Anim/Hero",        // optional: rig the clips come from (loaded into the SkeletonAnimation)
//     "skin": "gold",                 // optional: skin set on that SkeletonAnimation
//     "defaultState": "idle",         // optional: the first state listed otherwise
//     "parameters": { "run": "bool", "die": "trigger", "speed": { "type": "float", "default": 1 }, "hp": "int" },
//     "states": {
//       "idle": { "clip": "idle", "loop": true, "speed": 1 },           // a SkeletonData animation
//       "wave": { "frames": ["Textures/wave_0", "Textures/wave_1"], "fps": 12, "loop": false },
//       "none": {} },                                                  // plays nothing
//     "transitions": [
//       { "from": "idle", "to": "run", "conditions": [ { "param": "run", "op": "true" } ] },
//       { "from": "*", "to": "dead", "conditions": [ { "param": "die" } ], "duration": 0.1 },
//       { "from": "run", "to": "idle", "conditions": [ { "param": "speed", "op": "<", "value": 0.1 } ] },
//       { "from": "wave", "to": "idle", "exitTime": 1 } ] }
//
// Condition ops: "true" (default), "false", ">", "<", "==", "!=". A transition fires when all its
// conditions hold and, with an exitTime, once the state's normalized time has reached it; the triggers
// it tested are consumed. "*" transitions (from any state) are tried first and never re-enter the
// current state. "duration" is the blend into a clip state.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorParameter {
  enum class Type { Float, Int, Bool, Trigger };
  std::string name;
  Type type = Type::Float;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorStateData {
  std::string name;
  std::string clip;                 // skeleton animation; empty for frames or nothing
  std::vector<std::string> frames;  // sprite frames instead of a clip
  float fps = 12;
  bool loop = true;
  float speed = 1;
};

struct AnimatorCondition {
  enum class Op { True, False, Greater, Less, Equals, NotEqual };
  std::string param;
  Op op = Op::True;
  double value = 0;
};

struct AnimatorTransition {
  std::string from;  // "*": any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // < 0: none
  float duration = 0;
};

class AnimatorController {
 public:
  std::string name;
  std::string skeleton;
  std::string skin;
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorStateData* FindState(const std::string& n) const;
  const AnimatorParameter* FindParameter(const std::string& n) const;

  // Null (logged "[Anim] ...") for a malformed document; faulty states and transitions are logged and
  // left out.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& jsonText, const std::string& name);
  // Parsed once per path and cached.
  static std::shared_ptr<const AnimatorController> Load(const std::string& assetPath);
  static void ClearCache();
};

}  // namespace engine
