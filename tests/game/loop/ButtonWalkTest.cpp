// Every button the player can see on every menu screen, tapped one at a time on a fresh run: each must
// do something, and afterwards the screen must still offer a way back to play (a level running, or the
// home with its play button, reached through the buttons on screen).
#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "LoopFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/home/RoomPanel.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/RateMe.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/ShopPanel.h"

namespace looptest {
namespace {

using game::RippleButton;

// A small screen: this walk boots the game once per button.
constexpr int kWidth = 270, kHeight = 480;

// The object's names from the panel down, enough to find the same button again on the next run.
std::string PathOf(const engine::GameObject* go, const engine::GameObject* top) {
  std::string path;
  for (const engine::Transform* t = &go->transform(); t; t = t->parent()) {
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    if (t->gameObject() == top) break;
  }
  return path;
}

bool IsUnder(const engine::GameObject* go, const engine::GameObject* top) {
  for (const engine::Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject() == top) return true;
  return false;
}

// A button the player can see and reach: shown, interactable, and the top-most thing under its centre.
bool Reachable(RippleButton* b) {
  if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return false;
  auto* rt = b->gameObject()->GetComponent<engine::RectTransform>();
  if (!rt) return false;
  engine::Graphic* hit = engine::EventSystem::RaycastUI(rt->ScreenCenter());
  return hit && IsUnder(hit->gameObject(), b->gameObject());
}

// The reachable buttons of the screen in front by path; namesakes get "#2", "#3"... in hierarchy order.
std::vector<std::pair<std::string, RippleButton*>> ReachableButtons(LoopGame& G) {
  std::vector<std::pair<std::string, RippleButton*>> out;
  game::Panel* front = G.ui() ? G.ui()->Front() : nullptr;
  if (!front) return out;
  std::map<std::string, int> seen;
  for (RippleButton* b : front->GetComponentsInChildren<RippleButton>(false)) {
    if (!Reachable(b)) continue;
    std::string path = PathOf(b->gameObject(), front->gameObject());
    if (const int n = ++seen[path]; n > 1) path += "#" + std::to_string(n);
    out.emplace_back(path, b);
  }
  return out;
}

// What the player could notice: the screens, what is shown on them, the level, the counters, an ad.
std::string Noticeable(LoopGame& G) {
  std::ostringstream s;
  s << G.FrontName() << '|';
  if (G.LevelRunning()) s << G.levels()->CurrentLevel() << '#' << G.levels()->LevelGo()->GetInstanceID();
  s << '|' << SaverData::Coin() << '|' << SaverData::Heart() << '|' << (SaverData::TimeImmune() > 0) << '|'
    << (G.adScreen() != nullptr) << '|';
  for (engine::RectTransform* rt : G.ui()->GetComponentsInChildren<engine::RectTransform>(true))
    s << rt->gameObject()->activeInHierarchy();
  s << '|';
  for (RippleButton* b : G.ui()->GetComponentsInChildren<RippleButton>(true)) s << b->IsInteractable();
  return s.str();
}

// The button a player would take to leave the screen in front, in order of preference.
RippleButton* WayOut(LoopGame& G) {
  game::Panel* front = G.ui() ? G.ui()->Front() : nullptr;
  if (!front) return nullptr;
  std::vector<engine::Handle<RippleButton>> options;
  for (game::NoInternetPanel* n : front->GetComponentsInChildren<game::NoInternetPanel>(false))
    options.push_back(n->btnWatchLater);
  if (auto* p = dynamic_cast<game::NewResultPanel*>(front))
    for (auto& b : {p->btnTapAnyWhere, p->noGetGift, p->btnClaim, p->tryAgain, p->home, p->goHome})
      options.push_back(b);
  if (auto* p = dynamic_cast<game::CoinShopPanel*>(front)) options.push_back(p->btnBackButton);
  if (auto* p = dynamic_cast<game::ShopPanel*>(front)) options.push_back(p->btnBack);
  if (auto* p = dynamic_cast<game::BonusLifePopup*>(front)) {
    options.push_back(p->close);
    options.push_back(p->back);
  }
  if (auto* p = dynamic_cast<game::ImmuneLifePopup*>(front)) {
    options.push_back(p->cancelButton);
    options.push_back(p->okButton);
  }
  if (auto* p = dynamic_cast<game::AnnouncePopup*>(front)) options.push_back(p->btnClose);
  if (auto* p = dynamic_cast<game::SelectLevelPanel*>(front)) options.push_back(p->buttonBack);
  if (auto* p = dynamic_cast<game::SettingPopup*>(front)) options.push_back(p->closeButton);
  if (auto* p = dynamic_cast<game::RateMe*>(front)) {
    options.push_back(p->claim);
    options.push_back(p->close);
  }
  if (auto* p = dynamic_cast<game::RoomPanel*>(front)) {
    options.push_back(p->cancelAim);
    options.push_back(p->back);
  }
  for (auto& b : options)
    if (b && Reachable(b.Get())) return b.Get();
  return nullptr;
}

// Follows the ways out on screen until the player can play; the trail names the taps taken.
bool ReachPlay(LoopGame& G, std::string& trail) {
  for (int step = 0; step < 10; ++step) {
    if (G.adScreen()) {
      G.CloseAd();
      G.h.Seconds(0.6);
      trail += " > ad closed";
      continue;
    }
    if (G.LevelRunning() && G.FrontName() == "IngamePanel") return true;
    if (G.FrontName() == "HomePanel" && G.home()->startGameButton && Reachable(G.home()->startGameButton.Get())) {
      // With no heart and no immunity play rightly waits for a heart (its popup is walked on its own).
      if (SaverData::Heart() <= 0 && !SaverData::UnlimitedHeart() && SaverData::TimeImmune() <= 0) return true;
      G.Tap(G.home()->startGameButton.Get());
      trail += " > play";
      return G.WaitLevel(SaverData::LevelUnlocked());
    }
    RippleButton* out = WayOut(G);
    if (!out) {
      G.h.Seconds(0.5);  // some ways out come after a delay ("next", "no, thanks")
      continue;
    }
    trail += " > " + out->gameObject()->name();
    G.Tap(out);
    G.h.Seconds(0.6);
  }
  return false;
}

struct Screen {
  const char* name;
  const char* front;
  std::function<void(LoopGame&)> open;
  double fillRate = 1;
};

void PlayAndWin(LoopGame& G, engine::Vec2 pin) {
  ASSERT_NO_FATAL_FAILURE(G.Play());
  G.TapWorld(pin);
  ASSERT_NE(G.WaitResult(), nullptr) << "not won";
  G.h.Seconds(game::NewResultPanel::kClaimDelay);
}

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> all = {
      {"home", "HomePanel", [](LoopGame&) {}},
      {"coin shop", "CoinShopPanel",
       [](LoopGame& G) {
         G.Tap(G.home()->buttonCoinShop.Get());
         G.h.Seconds(0.5);
       }},
      {"hero shop", "ShopPanel",
       [](LoopGame& G) {
         G.Tap(G.home()->buttonShop.Get());
         G.h.Seconds(0.5);
       }},
      {"in-level bar", "IngamePanel", [](LoopGame& G) { G.Play(); }},
      {"win", "NewResultPanel", [](LoopGame& G) { PlayAndWin(G, kLevel1Pin); }},
      {"loss", "NewResultPanel",
       [](LoopGame& G) {
         SaverData::SetLevelUnlocked(3);
         G.ShowHome();
         G.levels()->LoadLevel(2, false, true);
         ASSERT_TRUE(G.WaitLevel(2));
         G.h.Seconds(0.3);
         G.TapWorld(kLevel3Gate);
         ASSERT_NE(G.WaitResult(), nullptr) << "not lost";
       }},
      {"gift box", "NewResultPanel",
       [](LoopGame& G) {
         SaverData::SetLevelUnlocked(4);
         G.ShowHome();
         PlayAndWin(G, kLevel5HeroPin);
       }},
      {"out of hearts", "BonusLifePopup",
       [](LoopGame& G) {
         SaverData::SetUnlimitedHeart(false);
         SaverData::SetHeart(0);
         G.ShowHome();
         G.Tap(G.home()->startGameButton.Get());
         G.h.Seconds(0.5);
       }},
      // No video to be had: the popup offers its no-connection notice instead. The connection then
      // comes back while the notice is up, so its retry has a video to play.
      {"out of hearts, no video", "BonusLifePopup",
       [](LoopGame& G) {
         SaverData::SetUnlimitedHeart(false);
         SaverData::SetHeart(0);
         G.ShowHome();
         G.Tap(G.home()->startGameButton.Get());
         G.h.Seconds(1);
         auto* popup = G.ui()->GetPanel<game::BonusLifePopup>();
         G.Tap(popup->watchAds.Get());
         G.h.Seconds(0.5);
         ASSERT_TRUE(LoopGame::Shown(popup->noInternetPanel.Get())) << "no notice without a video";
         ASSERT_NE(G.network(), nullptr);
         G.network()->fillRate = 1;
         ASSERT_TRUE(G.WaitForVideo(10));
       },
       0},
      {"immunity", "ImmuneLifePopup",
       [](LoopGame& G) {
         SaverData::SetUnlimitedHeart(false);
         SaverData::SetScenary("Scenary_2");
         SaverData::SetHeart(0);
         G.ShowHome();
         G.Tap(G.home()->startGameButton.Get());
         G.h.Seconds(0.5);
       }},
      // Announced skins come from gifts; the popup opens over the home as the gift actions open it.
      {"announce", "AnnouncePopup",
       [](LoopGame& G) {
         game::AnnouncePopup::ShowAnnounceGift({0, 3, true}, nullptr);
         G.h.Seconds(0.5);
       }},
  };
  return all;
}

// One screen per case, so the walk spreads over parallel test runs.
class ButtonWalk : public LoopTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {}  // each button boots its own run
};

TEST_P(ButtonWalk, EveryVisibleButtonDoesSomethingAndAWayBackToPlayRemains) {
  const Screen& screen = Screens()[GetParam()];
  ASSERT_NO_FATAL_FAILURE(Boot("game", kWidth, kHeight, screen.fillRate));
  ASSERT_NO_FATAL_FAILURE(screen.open(*g));
  ASSERT_EQ(g->FrontName(), screen.front);
  std::vector<std::string> paths;
  for (const auto& [path, b] : ReachableButtons(*g)) paths.push_back(path);
  EXPECT_FALSE(paths.empty()) << "a screen with nothing to tap";

  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ASSERT_NO_FATAL_FAILURE(Boot("game", kWidth, kHeight, screen.fillRate));
    ASSERT_NO_FATAL_FAILURE(screen.open(*g));
    LoopGame& G = *g;
    RippleButton* b = nullptr;
    for (const auto& [p, c] : ReachableButtons(G))
      if (p == path) b = c;
    ASSERT_NE(b, nullptr) << "not there on a second run";
    EXPECT_GT(b->onClick.listenerCount(), 0u) << "nothing listens to it";
    int clicks = 0;
    b->AddListener([&clicks] { ++clicks; });
    const std::string before = Noticeable(G);
    G.Tap(b);
    EXPECT_EQ(clicks, 1) << "the tap did not click it";
    G.h.Seconds(0.6);
    EXPECT_NE(Noticeable(G), before) << "a dead button";
    std::string trail;
    EXPECT_TRUE(ReachPlay(G, trail)) << "stranded after it:" << trail << " (front " << G.FrontName() << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonWalk, ::testing::Range<size_t>(0, Screens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           bool upper = true;
                           for (char ch : std::string(Screens()[info.param].name)) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) {
                               upper = true;
                               continue;
                             }
                             name += upper ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
                             upper = false;
                           }
                           return name;
                         });

}  // namespace
}  // namespace looptest
