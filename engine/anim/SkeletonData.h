#pragma once
// A rig and its clips, as authored: bones (a tree of part transforms), slots (a part sprite on a bone),
// skins (part swaps and tints of the same rig) and animations (keyframes of bone transforms, slot
// sprite swaps and colours, and named events). Immutable once loaded and shared between instances.
//
// File format (assets/Anim/<Name>.json). Lists are in order; unknown keys are ignored.
//
//   { "bones": [                                  // parents before children; first bones are roots
//       { "name": "root" },
//       { "name": "body", "parent": "root", "x": 0, "y": 0.3, "rotation": 0, "scaleX": 1, "scaleY": 1 },
//       { "name": "head", "parent": "body", "y": 0.35 } ],
//     "slots": [                                  // drawing order: first is drawn at the back
//       { "name": "body", "bone": "body", "attachment": "Anim/Hero/body", "color": "#ffffff",
//         "x": 0, "y": 0, "rotation": 0,          // the sprite's place on its bone (optional)
//         "pivot": [0.5, 0.5], "size": [0.5, 0.6] },  // as SpriteRenderer's (optional)
//       { "name": "eye", "bone": "head", "attachment": "eye_open" } ],
//     "skins": {                                  // optional
//       "gold": { "tint": "#f4c431",              // multiplies every slot's colour
//                 "colors": { "body": "#ffe080" }, // per slot, instead of the tint
//                 "attachments": { "body": "Anim/Hero/body_gold",          // replaces the set-up part
//                                  "eye": { "eye_open": "Anim/Hero/eye_gold",  // or by attachment name
//                                           "eye_shut": "Anim/Hero/eye_gold_shut" } } } },
//     "animations": {
//       "idle": { "duration": 1.5,                // optional: defaults to the last key or event
//         "bones": { "body": {
//             "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "easeInOut" },
//                            { "time": 0.75, "y": 0.02 }, { "time": 1.5, "y": 0 } ],
//             "rotate":    [ { "time": 0, "angle": 0 }, { "time": 1.5, "angle": 10, "curve": "stepped" } ],
//             "scale":     [ { "time": 0, "x": 1, "y": 1 } ] } },
//         "slots": { "eye": {
//             "attachment": [ { "time": 1.2, "name": "eye_shut" }, { "time": 1.3, "name": "eye_open" } ],
//             "color":      [ { "time": 0, "color": "#ffffffff" } ] } },   // name null hides the part
//         "events": [ { "time": 0.5, "name": "step", "int": 1, "float": 0.5, "string": "left" } ] } } }
//
// Bone keys are relative to the set-up pose: translate and rotate add to it, scale multiplies it. Colour
// keys replace the slot's colour. A key's "curve" shapes the way to the next key: "linear" (default),
// "stepped" (hold until the next key), "easeIn", "easeOut", "easeInOut" or a cubic Bézier
// [cx1, cy1, cx2, cy2] over the unit square. Rotations interpolate as plain numbers (no wrapping).
//
// An attachment name is a sprite path unless the active skin maps it to another sprite for that slot.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Curve {
  enum class Type { Linear, Stepped, Bezier };
  Type type = Type::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // Eased progress for u in [0, 1] (stepped answers 0 until the next key).
  float Apply(float u) const;
};

struct BoneData {
  std::string name;
  int parent = -1;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // empty: nothing shown at set-up
  Color color = Color::White();
  Vec2 offset;             // the sprite's place on its bone
  float rotation = 0;
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{0, 0};         // zero: the sprite's natural size
};

struct SkinData {
  std::string name;
  std::optional<Color> tint;
  std::unordered_map<int, Color> colors;  // slot -> colour instead of the tint
  // slot -> (attachment name -> sprite path). The short form in the file maps the set-up attachment.
  std::unordered_map<int, std::unordered_map<std::string, std::string>> attachments;
};

struct AnimEvent {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct VecKey {
  float time = 0;
  Vec2 value;  // rotate keys use x
  Curve curve;
};

struct ColorKey {
  float time = 0;
  Color value;
  Curve curve;
};

struct AttachmentKey {
  float time = 0;
  std::optional<std::string> name;  // none: hidden
};

struct BoneTimeline {
  enum class Kind { Translate, Rotate, Scale };
  int bone = 0;
  Kind kind = Kind::Translate;
  std::vector<VecKey> keys;  // sorted by time, never empty
  Vec2 Sample(float t) const;
};

struct SlotColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;
  Color Sample(float t) const;
};

struct SlotAttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
  // The key in force at t; before the first key, none (the slot keeps its current attachment).
  const AttachmentKey* Sample(float t) const;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotColorTimeline> colors;
  std::vector<SlotAttachmentTimeline> attachments;
  std::vector<AnimEvent> events;  // sorted by time
};

class SkeletonData {
 public:
  std::string name;  // the asset path or the name given to Parse
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;
  std::vector<AnimationData> animations;

  int FindBone(const std::string& n) const;
  int FindSlot(const std::string& n) const;
  const SkinData* FindSkin(const std::string& n) const;
  const AnimationData* FindAnimation(const std::string& n) const;

  // Parses the JSON text. A malformed document answers null; a faulty bone, slot, skin entry, timeline
  // or key is logged ("[Anim] <name>: ...") and left out.
  static std::shared_ptr<const SkeletonData> Parse(const std::string& jsonText, const std::string& name);
  // "Anim/Hero" -> assets/Anim/Hero.json, parsed once and cached. Null (logged) when missing or bad.
  static std::shared_ptr<const SkeletonData> Load(const std::string& assetPath);
  static void ClearCache();
};

}  // namespace engine
