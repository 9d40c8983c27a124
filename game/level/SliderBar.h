#pragma once
// A slider bar: a track with a moving part that carries one or more bars. A press on the track or on one
// of its bars (unless locked) sends the moving part to the other end of the track, pushing the bodies in
// its way. Each press flips `status` at once, even mid-move, and a slider that counts towards the level
// reports itself active when it heads for `statusActive` and takes that back when it heads away.
//
// Frame: the track lies along +x from the slider's origin, sizeSlider.x long; the two stops sit offset.x
// in from its ends. The moving part's children are its bars, nothing else (their rotations come from the
// record by child index).
//
// Record keys after the common ones: "siz" (size record: track length, height), "asb" (the moving
// part's rotation), "spm" (speed, with "ius" = 1), "tim" (seconds per move otherwise), "ius", "aes"
// (each bar's rotation; more entries than the template has bars add bars) and "ses" (each bar's size
// record: length, thickness).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class CapsuleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct PointerEvent;
}  // namespace engine

namespace game {

class Bar;
class SubSliderBar;

class SliderBar : public ObjectInGame {
 public:
  enum class Status { Begin = 0, End = 1 };

  static constexpr float kPushDistance = 0.15f;   // how far ahead of each bar the push test looks
  static constexpr float kPushThickness = 0.05f;
  static constexpr float kLightMass = 0.5f;       // lighter bodies get a plain unit push
  static constexpr float kPushForce = 5.0f;
  static constexpr float kRoughFriction = 2.0f;   // from this friction on pushes are 100 times harder
  static constexpr float kRoughFactor = 100.0f;
  static inline const engine::Vec2 kDefaultBarSize{1, 1.12f};

  bool isLock = false;  // touches are ignored
  Status status = Status::Begin;
  engine::Vec2 offset{1, 1};  // stops' distance from the track's ends (x used)
  engine::Handle<engine::GameObject> subSliderBar;  // the moving part; its children are the bars
  engine::Handle<engine::SpriteRenderer> sprRenderer;
  engine::Handle<engine::CapsuleCollider2D> capsuleCollider;
  std::vector<engine::Handle<SubSliderBar>> barCollider;  // found at start
  Status statusActive = Status::End;                      // set by the template
  std::vector<engine::Handle<engine::GameObject>> pointMove;  // [0] begin stop, [1] end stop
  std::vector<engine::Handle<Bar>> bar;
  engine::Vec2 sizeSlider{1, 1};
  float angleSubBar = 0;
  float speedMove = 5;
  float timeMove = 0.75f;
  bool isUseSpeed = false;
  std::vector<float> anglePerBar;
  std::vector<engine::Vec2> sizeBar;
  engine::TweenHandle curTween;
  // Template of one bar: a record with more "aes" entries than the template has bars gets copies of the
  // first bar built from it (placed where the first bar is).
  std::string barTemplate;

  // One push of the push test.
  struct Push {
    engine::Handle<engine::Rigidbody2D> body;
    engine::Vec2 force;
  };

  void Lock(bool value) { isLock = value; }
  Status StatusActive() const { return statusActive; }

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  void Start() override;
  void OnPointerDown(const engine::PointerEvent& e) override;

  // A press on the track or on a bar.
  void OnPress();
  void MoveToOtherPosition();
  // Pushes what lies just ahead of every bar along the direction of travel; answers the pushes made
  // (logged when isLog).
  std::vector<Push> CheckMove(bool isLog = false, float multiple = 1);
  // Brings sizes, stops, lists and bars in line (at load, at start and before saving).
  void Validate();

  // Local x of the moving part at each stop.
  float BeginX() const { return offset.x; }
  float EndX() const { return sizeSlider.x - offset.x; }

 private:
  bool depthShifted_ = false;  // Start moved the bar 1 in front; its record keeps the authored depth
  void AddBarCopies(size_t wanted);
  std::vector<Bar*> ActiveBars() const;
};

}  // namespace game
