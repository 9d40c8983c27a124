/*
 * Runs the main menu. Creation hooks the buttons, each show rewrites the caption and counters,
 * changes the music and picks the hints, and each frame repeats the checks whose answer can change
 * while the menu is up. Starting a level goes through the heart count first, then hides the UI and
 * hands over to the story or the level manager. The names used to open the menus also decide which
 * buttons are visible, so the two stay in step.
 */
#include "game/ui/HomePanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "engine/ui/Button.h"
#include "game/level/LevelManager.h"
#include "game/story/StoryBase.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/fetchBalance.h"
#include "game/ui/GetCoinEffect.h"
#include "game/ui/NormalLifeShower.h"
#include "game/ui/RippleButton.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
constexpr const char* kSettingPopup = "SettingPopup";
constexpr const char* kShopPanel = "ShopPanel";
constexpr const char* kSelectLevelPanel = "SelectLevelPanel";
constexpr const char* kRoomPanel = "RoomPanel";
constexpr const char* kCoinShopPanel = "CoinShopPanel";

// A button left unassigned is skipped, so a layout may leave out some of them.
void Listen(const engine::Handle<RippleButton>& b, std::function<void()> fn) {
  if (RippleButton* btn = b.Get()) btn->AddListener(std::move(fn));
}

template <class B>
void ShowIf(const engine::Handle<B>& b, bool on) {
  if (B* btn = b.Get()) btn->gameObject()->SetActive(on);
}

// Takes a pointer to member, so one check serves each of the controller's panel handles. False
// when there is no controller or the handle is empty.
bool HasPanel(engine::Handle<engine::GameObject> PlayfabGameController::*panel) {
  PlayfabGameController* c = PlayfabGameController::Instance();
  return c && (c->*panel).Get();
}
}  // namespace

void HomePanel::Awake() {
  // Looked up before HideDeadEnds() below, which reads satsHeader.
  lifeShower = engine::Handle<NormalLifeShower>(GetComponentInChildren<NormalLifeShower>(true));
  satsHeader = engine::Handle<fetchBalance>(GetComponentInChildren<fetchBalance>(true));
  Listen(settingButton, [this] { OpenOnTop(kSettingPopup); });
  Listen(startGameButton, [this] { StartGame(); });
  Listen(buttonShop, [this] { OpenOnTop(kShopPanel); });
  Listen(buttonSelectLevel, [this] { OpenOnTop(kSelectLevelPanel); });
  Listen(buttonCoinShop, [] {
    if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->ShowShop();
  });
  Listen(buttonRoomShop, [this] { ShowRooms(); });
  Listen(buttonRoomShopTutorial, [this] { ShowRooms(); });
  HideDeadEnds();
}

// The hand timer may still be waiting when the panel goes.
void HomePanel::OnDestroy() { engine::Timers::Cancel(handTween); }

// Run at creation and again on each show, so a template that turns up in between brings its button
// back. Without a UI manager every button here that opens a menu is hidden.
void HomePanel::HideDeadEnds() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  auto has = [ui](const char* name) { return ui && ui->HasTemplate(name); };
  ShowIf(settingButton, has(kSettingPopup));
  ShowIf(buttonShop, has(kShopPanel));
  ShowIf(buttonSelectLevel, has(kSelectLevelPanel));
  ShowIf(buttonCoinShop, has(kCoinShopPanel));
  ShowIf(buttonRoomShop, has(kRoomPanel));
  ShowIf(buttonRoomShopTutorial, has(kRoomPanel));
  HideSatsDeadEnds();
}

void HomePanel::HideSatsDeadEnds() {
  fetchBalance* header = satsHeader.Get();
  if (!header) return;
  // The header wires these two whatever the controller holds, so they follow the panels both ways.
  ShowIf(header->withdrawButton, HasPanel(&PlayfabGameController::WithdrawPanel));
  ShowIf(header->leaderboardButton, HasPanel(&PlayfabGameController::LeaderboardPanel));
  // These two it wires only when their panel is there at its start: a panel that comes later must not
  // light up a button that does nothing.
  if (!HasPanel(&PlayfabGameController::LuckyWheelPanel)) ShowIf(header->luckyWheelButton, false);
  if (!HasPanel(&PlayfabGameController::SharePanel)) ShowIf(header->shareButton, false);
}

void HomePanel::OpenOnTop(const char* panelName) {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (!ui) return;
  // KeepCurrent leaves the home up underneath, and moving the new panel to the end of its siblings
  // puts it in front. A panel that can't be built gives null and nothing changes.
  if (Panel* p = ui->ShowNamed(panelName, {}, ShowType::KeepCurrent)) p->transform().SetAsLastSibling();
}

std::string HomePanel::LevelCaption() {
  // The saved level is a zero-based index and the caption counts from 1. With 40 levels, index 39
  // gives 40, and index 40, once all are finished, is capped to 40 too. The inner max keeps the
  // caption at 1 when the registry holds no levels.
  int number = SaverData::LevelUnlocked() + 1;
  if (ResourcesControlData* registry = ResourcesControlData::Instance())
    number = std::min(number, std::max(1, registry->MaxLevel()));
  return engine::Localization::Get("Level") + " " + std::to_string(number);
}

void HomePanel::Show(const PanelData& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  HideDeadEnds();
  if (engine::Text* t = levelText.Get()) t->text = LevelCaption();
  shownRevision = engine::Localization::revision();
  RefreshCounters();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopBackgroundIngameMusic();
    sound->PlayBackgroundMusic();
  }
  // A re-show replaces the handle below, so the earlier timer has to go first, or it would bring
  // the hand up too soon with nothing left to cancel it.
  engine::Timers::Cancel(handTween);
  EventDispatcher::Instance().Dispatch<EventKey::OpenHome>();
  // Both values are read once here, so the hand and the room pointer are decided from the same
  // state.
  const int unlocked = SaverData::LevelUnlocked();
  const int step = SaverData::StepTutorial();
  if (engine::Image* hand = handPlay.Get())
    hand->gameObject()->SetActive(unlocked <= 4 || (unlocked == 5 && step == 6));
  if (engine::GameObject* pointer = tutorialRooms.Get()) {
    UIManagerSystem* ui = UIManagerSystem::Instance();
    // The pointer leads to the rooms button, which is hidden without this template, so it needs
    // the same condition. It shows only at index 5 before the first visit, as ShowRooms() moves
    // the step on from 0.
    pointer->SetActive(unlocked == 5 && step == 0 && ui && ui->HasTemplate(kRoomPanel));
  }
  engine::Handle<engine::Image> hand(handPlay.Get());
  // Whatever was chosen above, the hand comes up after kHandDelay. The callback holds a handle, so
  // an image destroyed meanwhile is skipped.
  handTween = engine::Timers::Start(
      kHandDelay,
      [hand] {
        if (engine::Image* h = hand.Get()) h->gameObject()->SetActive(true);
      },
      1, this);
  if (engine::GameObject* tag = newRoomTag.Get()) tag->SetActive(!SaverData::IsUnlockLastDecoration());
  if (engine::RectTransform* icon = coinIcon.Get())
    EventDispatcher::Instance().Dispatch(EventKey::PositionGetCoin(GetCoinEffect::CanvasPointOf(icon)));
}

void HomePanel::RefreshCounters() {
  const int coin = SaverData::Coin();
  // Runs every frame, so the text is rebuilt only when the number changes. shownCoin starts at -1,
  // which makes a balance of 0 count as a change the first time.
  if (engine::Text* t = coinText.Get(); t && coin != shownCoin) t->text = std::to_string(coin);
  shownCoin = coin;
  // The heart counter keeps itself up to date; a home without one still shows the count.
  if (!lifeShower)
    if (engine::Text* t = heartText.Get()) t->text = std::to_string(SaverData::Heart());
}

void HomePanel::Update() {
  RefreshCounters();
  // A language switched from the settings over the home: the caption follows at once.
  if (engine::Localization::revision() != shownRevision) {
    shownRevision = engine::Localization::revision();
    if (engine::Text* t = levelText.Get()) t->text = LevelCaption();
  }
  // The account controller may come up, or link its panels, after the home.
  HideSatsDeadEnds();
}

void HomePanel::StartGame() {
  // The default is saved before the heart check, because the choice of popup below compares this
  // value.
  if (SaverData::Scenary().empty()) {
    SaverData::SetScenary("Scenary_0");
    Tracking::Instance().SendType(SaverData::Scenary());
  }
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (SaverData::Heart() <= 0) {
    // The home stays up: the popup opens over it, or nothing happens when it cannot be built.
    if (!ui) return;
    if (SaverData::Scenary() == "Scenary_2")
      ui->ShowImmune(true);
    else
    {
      // A heart won in the popup starts the level the player asked for.
      engine::Handle<HomePanel> self(this);
      // Comes back through StartGame() from the top, so the heart count is tested again. The
      // handle covers a home destroyed while the popup was open, and closing the popup without a
      // heart starts nothing.
      BonusLifePopup::Continuation play{[self] {
        if (HomePanel* h = self.Get(); h && SaverData::Heart() > 0) h->StartGame();
      }};
      ui->ShowNamed("BonusLifePopup", play, ShowType::KeepCurrent);
    }
    return;
  }
  LevelManager* lm = LevelManager::Instance();
  // Checked before anything is hidden, so a failed start leaves the player on the menu and not on
  // an empty screen.
  if (!lm) {
    Logs::LogError("[Menu] no level manager: the level is not started");
    return;
  }
  if (ui) {
    ui->Hide<HomePanel>();
    ui->HideAll();
  }
  // The very first play opens with the story; it leads on to level 1 itself.
  if (StoryBase::ShouldPlay(SaverData::LevelUnlocked()) && StoryBase::Play(*lm)) return;
  // Reached when the story isn't due or can't be played.
  lm->LoadLevel(SaverData::LevelUnlocked(), false, true);
}

void HomePanel::ShowRooms() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (!ui || !ui->HasTemplate(kRoomPanel)) return;
  // At index 5 the visit moves the room tutorial to step 1. Step 6 is kept, since Show() reads it
  // to bring the play hand back at that index.
  if (SaverData::LevelUnlocked() == 5 && SaverData::StepTutorial() != 6) SaverData::SetStepTutorial(1);
  ui->Hide<HomePanel>();
  ui->ShowNamed(kRoomPanel, {}, ShowType::DissmissCurrent);
}

}  // namespace game
