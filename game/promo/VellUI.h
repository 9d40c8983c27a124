#pragma once
// The promotion layer: a canvas above every panel with the toast, the big advertisement for each
// orientation (with a close button), the more-games list and the exit picture. Portrait while the window
// is at least as tall as wide. Built once at boot with its services (settings, pictures, sharing) and kept
// across scenes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RippleButton;
class VellPictureView;

class VellUI : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/Promo/VellServices/VellServices";
  static constexpr float kToastSeconds = 2.0f;
  static constexpr double kReshowHoldSeconds = 0.5;
  static VellUI* instance;

  engine::Handle<engine::Text> textToastMsg;
  engine::Handle<engine::GameObject> objToastMsg;
  bool loadBannerOnClose = false;

  // One big-ad layout: its object, the picture (a button of its own) and the download and close buttons.
  struct MoreGamesContent {
    engine::Handle<engine::GameObject> rect;
    engine::Handle<VellPictureView> img;
    engine::Handle<RippleButton> imgButton, btnDownload, btnClose;
    std::string appid;
  };
  MoreGamesContent bigAdContentP, bigAdContentL;
  // The authored parts of the two layouts, gathered into them on waking.
  engine::Handle<engine::GameObject> bigAdP, bigAdL;
  engine::Handle<VellPictureView> bigAdPImg, bigAdLImg;
  engine::Handle<RippleButton> bigAdPButton, bigAdLButton, bigAdPDownload, bigAdLDownload, bigAdPClose, bigAdLClose;
  engine::Handle<engine::GameObject> moreGamesPanel, exitPic;
  engine::Handle<RippleButton> moreGamesClose, exitClose;

  static VellUI* Create();

  void ShowToastMsg(const std::string& msg);
  void ShowMoreGames();
  void ShowBigAd();
  bool IsBigAdActive() const;
  void ShowExitAd();
  void ButtonCloseBigAd();
  void ButtonCloseExitPic();
  void ButtonCloseMoreGames();
  void SetMoreGames();

  static bool IsPortrait();
  static void OpenStorePage(const std::string& appId);
  float toastLeft() const { return toastLeft_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Wire(MoreGamesContent& c);
  void HideBannerRemembering();
  float toastLeft_ = 0;
  double closedUntil_ = 0;
};

}  // namespace game
