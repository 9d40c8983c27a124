#pragma once
// The level's cameras: fits the main camera so the level's width fills the screen whatever its aspect,
// keeps the effect and story cameras in step, shows the level overlay while a level runs, and zooms to a
// point and back for scripted moments. A scene singleton of the level scene.
//
// CreateCameraRig() builds the main camera with this component and its effect and story cameras, as the
// level scene wants it.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"
#include "game/core/SingletonBind.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class HeroCamera : public SingletonBind<HeroCamera> {
 public:
  static constexpr float kZoomSize = 3;
  static constexpr float kPullBack = 0.2f;
  static constexpr float kPullBackSeconds = 0.1f;
  static constexpr float kZoomSeconds = 0.5f;
  static constexpr float kZoomLift = 1.2f;
  static constexpr float kResetSeconds = 1;
  static constexpr float kStoryScale = 0.25f;

  float defaultOrthographic = 0;
  engine::Vec3 defaultPos{0, 0, 0};
  float horizonSize = 3;
  engine::Handle<engine::Camera> defaultCamera;
  engine::Handle<engine::Camera> effectCamera;
  engine::Handle<engine::Camera> storyCamera;
  engine::Handle<engine::GameObject> panel;

  // Half the visible height that shows 2 x horizonSize world units across a screen of that size.
  static float FitSize(float screenW, float screenH, float horizonSize);
  static engine::GameObject* CreateCameraRig();

  // Fits the cameras to the current view (done on the first frame, and again whenever the view's size
  // changes: a resized window).
  void Fit();
  void Refit();
  // The pixel size of the view the level is drawn in.
  static engine::Vec2 ViewSize();
  void ZoomInTarget(engine::Vec3 target);
  void ResetZoom();
  void ActivePlayer(engine::Vec3 target);
  void RemovePanel();

  void OnStartNewLevel();
  void OnHidePanel();
  void OnPositionTarget(const EventKey::PositionTarget& e);
  void OnPositionStory(const EventKey::PositionStory& e);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void KillMoves();
  engine::Camera* Main() const;

  engine::TweenHandle sizeMove;
  engine::TweenHandle posMove;
  bool subscribed = false;
  engine::Vec2 fittedView;
};

}  // namespace game
