/*
 * Turns a text script into steps and plays them in order in a coroutine, injecting pointer events
 * at the centres of widgets and at points found on level pieces. FromEnvironment reads and parses
 * the script, Create puts the component on a kept object, and Start launches Run. Inside Run the
 * helpers until and tap share the flag ok with the step loop: a helper that fails clears it, and
 * the loop then logs the step and ends the script. Time limits use unscaled time, so they still
 * expire while an advertisement has stopped the game's clock.
 */
#include "game/app/Autoplay.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/app/AutoplayLevel.h"
#include "game/core/Logs.h"
#include "game/data/SaveReport.h"
#include "game/hazards/Fan.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/PullBar.h"
#include "game/level/Rope.h"
#include "game/level/SliderBar.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/CoinShopOfferCell.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/CoinShopPanel.h"
#include "engine/platform/Preferences.h"
#include "game/data/SaverData.h"
#include "game/story/StoryBase.h"
#include "game/ui/HomePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {

constexpr double kMenuSeconds = 20;   // a screen that does not come by then never will
constexpr double kStorySeconds = 40;  // the opening story runs about 15 s
constexpr double kSettleMin = 0.1, kSettleMax = 5;

const std::vector<std::string> kCommands = {"home", "play", "act",  "result", "next", "retry",
                                            "gohome", "gift", "nogift", "shop", "wait", "quit"};

double Now() { return engine::Time::unscaledTime(); }

UIManagerSystem* Ui() { return UIManagerSystem::Existing(); }
// Empty when there is no UI or no front panel, so comparing it with a panel's name simply fails.
std::string FrontName() {
  Panel* p = Ui() ? Ui()->Front() : nullptr;
  return p ? p->TypeName() : "";
}
LevelManager* Levels() { return LevelManager::Registered(); }
// A loaded level is not enough: the in-level panel must be in front, so a level still lying behind
// the result screen does not count as running.
bool LevelRunning() { return Levels() && Levels()->LevelGo() && FrontName() == "IngamePanel"; }
bool StoryRunning() { return engine::Engine::Get().FindObjectOfType<StoryBase>() != nullptr; }
NewResultPanel* Result() { return Ui() ? Ui()->GetPanel<NewResultPanel>() : nullptr; }
// Null as soon as one link of the chain is missing. The steps read a non-null result as an
// advertisement being up.
SimulatedAdScreen* AdScreen() {
  HomeScreen* s = HomeScreen::Registered();
  SimulatedAdNetwork* n = s ? s->AdNetwork() : nullptr;
  return n ? n->Screen() : nullptr;
}
// Closable without losing a reward.
bool AdClosable(SimulatedAdScreen* s) {
  return s && s->IsCloseVisible() && (!s->IsRewarded() || s->Remaining() <= 0);
}
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Every event carries pointer id 0, so a Down, its Moves and its Up belong to one finger. Each
// Down needs its Up before the next gesture starts.
void Press(engine::PointerInput::Kind kind, engine::Vec2 screen) {
  engine::PointerInput ev;
  ev.kind = kind;
  ev.id = 0;
  ev.screen = screen;
  engine::Input::Inject(ev);
}

using autoplay::ToScreen;

// The solver's own rule: an order it found waits here as it waited there.
bool LevelMoving() {
  LevelManager* m = Levels();
  engine::GameObject* root = m ? m->LevelGo() : nullptr;
  // With no level nothing moves, so settle ends after its minimum wait.
  if (!root) return false;
  return autoplay::LevelMoving(root, root->GetComponentsInChildren<PullBar>(false),
                               root->GetComponentsInChildren<SliderBar>(false));
}

// A popup over the menus (a gift announcement, the immunity popup).
bool Popup() {
  if (auto* a = engine::Engine::Get().FindObjectOfType<AnnouncePopup>(); a && Shown(a->btnClose.Get())) return true;
  if (auto* m = engine::Engine::Get().FindObjectOfType<ImmuneLifePopup>(); m && Shown(m->okButton.Get())) return true;
  return false;
}

// Writes tab-separated fields with the index counted from 0, such as "step", 0, "home"; the
// arguments are left out.
void Note(size_t index, const Autoplay::Step& step) {
  if (!SaveReport::Enabled()) return;
  SaveReport::Note("step\t" + std::to_string(index) + "\t" + step.command);
}

}  // namespace

// Reads line by line: the comment is cut off, the first word is the command and the rest are
// arguments. Blank lines yield no step but still count, so the reported number matches the script.
// On failure out keeps the steps read before the bad line.
bool Autoplay::Parse(const std::string& text, std::vector<Step>& out, std::string* error) {
  out.clear();
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Step step;
    if (!(words >> step.command)) continue;
    for (std::string w; words >> w;) step.args.push_back(w);
    bool known = false;
    for (const std::string& c : kCommands) known = known || c == step.command;
    // An act needs at least one target, a wait exactly one number that is not negative, and the
    // other commands take no arguments at all.
    bool argsOk = step.command == "act" ? !step.args.empty()
                  : step.command == "wait" ? step.args.size() == 1 && std::atof(step.args[0].c_str()) >= 0
                                           : step.args.empty();
    // Just the prefix is checked here. Whether the level has such a piece is known only when the
    // step runs.
    if (step.command == "act")
      for (const std::string& a : step.args)
        argsOk = argsOk && (a.rfind("pin", 0) == 0 || a.rfind("rope", 0) == 0 || a.rfind("slider", 0) == 0 ||
                            a.rfind("fan", 0) == 0);
    if (!known || !argsOk) {
      if (error) *error = "line " + std::to_string(n) + ": " + line;
      return false;
    }
    out.push_back(std::move(step));
  }
  return true;
}

Autoplay* Autoplay::Create(std::vector<Step> steps) {
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  go->DontDestroyOnLoad();
  auto* a = go->AddComponent<Autoplay>();
  // Run walks steps_ once Start launches it, so the steps must be in place by then.
  a->steps_ = std::move(steps);
  return a;
}

void Autoplay::FromEnvironment() {
  const char* path = std::getenv("PT_AUTOPLAY");
  if (!path || !*path) return;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<Step> steps;
  std::string error;
  // A file that did not open leaves error empty, which is logged as "unreadable"; a parse error
  // brings its own line number. An empty file is a valid script with no steps.
  if (!in || !Parse(text.str(), steps, &error)) {
    Logs::LogError(std::string("[Autoplay] script ") + path + " not played: " + (error.empty() ? "unreadable" : error));
    return;
  }
  Create(std::move(steps));
}

void Autoplay::Start() {
  // The scripted player has seen the opening story: play at the start opens level 1, as scripts expect.
  SaverData::Store().SetInt(StoryBase::kSeenKey, 1);
  StartCoroutine(Run());
}

engine::Routine Autoplay::Run() {
  // The coroutine can outlive the component across a wait. This handle is tested after each step,
  // before the members are written.
  engine::Handle<Autoplay> self(this);
  bool ok = true;
  std::string why;
  // Waits for pred, closing any advertisement that may be closed meanwhile; false after `seconds`.
  auto until = [&](std::function<bool()> pred, double seconds) -> engine::Routine {
    const double end = Now() + seconds;
    while (!pred()) {
      if (Now() > end) {
        ok = false;
        co_return;
      }
      // A rewarded advertisement is left alone until its countdown reaches zero, because closing
      // it sooner would forfeit the reward that the gift and shop steps wait for.
      if (SimulatedAdScreen* s = AdScreen(); AdClosable(s)) {
        if (auto* rt = s->closeButton ? s->closeButton->GetComponent<engine::RectTransform>() : nullptr) {
          Press(engine::PointerInput::Kind::Down, rt->ScreenCenter());
          co_await engine::NextFrame{};
          Press(engine::PointerInput::Kind::Up, rt->ScreenCenter());
        }
      }
      // Gift announcements come up over the menus: the player closes them.
      const engine::Component* close = nullptr;
      if (auto* a = engine::Engine::Get().FindObjectOfType<AnnouncePopup>(); a && Shown(a->btnClose.Get()))
        close = a->btnClose.Get();
      else if (auto* m = engine::Engine::Get().FindObjectOfType<ImmuneLifePopup>(); m && Shown(m->okButton.Get()))
        close = m->okButton.Get();
      if (auto* rt = close ? close->GetComponent<engine::RectTransform>() : nullptr) {
        Press(engine::PointerInput::Kind::Down, rt->ScreenCenter());
        co_await engine::NextFrame{};
        Press(engine::PointerInput::Kind::Up, rt->ScreenCenter());
        // Gives the popup time to go away before it is looked for again, so that one popup is not
        // tapped on every frame.
        co_await engine::WaitRealtime{0.3f};
      }
      co_await engine::NextFrame{};
    }
  };
  // Fails at once when the widget is missing or hidden; a step that must wait for its button calls
  // until first.
  auto tap = [&](const engine::Component* widget) -> engine::Routine {
    auto* rt = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !Shown(widget)) {
      ok = false;
      co_return;
    }
    // The point is taken once, so the finger lifts where it went down even if the widget moves in
    // between. The two further frames let the interface react before the next check.
    const engine::Vec2 at = rt->ScreenCenter();
    Press(engine::PointerInput::Kind::Down, at);
    co_await engine::NextFrame{};
    Press(engine::PointerInput::Kind::Up, at);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  };
  // The minimum wait gives the act time to set something in motion before LevelMoving is asked.
  // Reaching the 5 s limit is no failure: the next act simply follows. A finished level ends the
  // wait early.
  auto settle = [&]() -> engine::Routine {
    const double start = Now();
    co_await engine::WaitRealtime{float(kSettleMin)};
    while (LevelMoving() && Now() - start < kSettleMax && !(Levels() && Levels()->hasFinish))
      co_await engine::NextFrame{};
  };

  for (size_t i = 0; i < steps_.size() && ok; ++i) {
    const Step& step = steps_[i];
    const std::string& c = step.command;
    why = c;
    if (c == "home") {
      co_await until([] { return FrontName() == "HomePanel"; }, kMenuSeconds);
      co_await engine::WaitRealtime{0.2f};
    } else if (c == "play") {
      HomePanel* home = Ui() ? Ui()->GetPanel<HomePanel>() : nullptr;
      co_await tap(home ? home->startGameButton.Get() : nullptr);
      if (ok) co_await until(LevelRunning, kMenuSeconds);
      // The first play opens with the story: the player watches it to the level it leads to.
      if (ok && StoryRunning()) {
        // Replaces the reason so that the log tells a story that did not end from a level that did
        // not start.
        why = "play: the story to its end";
        co_await until([] { return !StoryRunning() && LevelRunning(); }, kStorySeconds);
      }
      co_await engine::WaitRealtime{0.3f};
    } else if (c == "act") {
      // A queued announcement may open over the level as it starts: the player closes it first.
      co_await until([] { return !Popup(); }, 5);
      for (const std::string& a : step.args) {
        if (!ok) break;
        LevelManager* m = Levels();
        engine::GameObject* root = m ? m->LevelGo() : nullptr;
        if (!root) {
          ok = false;
          why = "act: no level";
          break;
        }
        const bool isPin = a.rfind("pin", 0) == 0, isRope = a.rfind("rope", 0) == 0, isFan = a.rfind("fan", 0) == 0;
        // Skips the letters before the number: "pin0" and "fan0" drop 3 characters, "rope1" drops
        // 4 and gives 1, "slider2" drops 6 and gives 2.
        const size_t index = size_t(std::atoi(a.c_str() + (isPin || isFan ? 3 : isRope ? 4 : 6)));
        engine::Vec2 p, q;
        const autoplay::Finger finger = autoplay::CameraFinger();
        if (isPin) {
          auto pins = root->GetComponentsInChildren<PullBar>(true);
          // The index counts along the whole list returned. A disabled pin at that index fails the
          // step in PinPoint; the next pin does not take its place.
          if (index >= pins.size() || !autoplay::PinPoint(pins[index], finger, p)) ok = false;
          // A tap is a gesture that ends where it began; only a rope gives a different end point.
          q = p;
        } else if (isFan) {
          auto fans = root->GetComponentsInChildren<Fan>(true);
          if (index >= fans.size() || !autoplay::FanPoint(fans[index], finger, p)) ok = false;
          q = p;
        } else if (isRope) {
          auto ropes = root->GetComponentsInChildren<Rope>(true);
          if (!autoplay::RopeSwipe(ropes, index, finger, p, q)) ok = false;
        } else {
          auto sliders = root->GetComponentsInChildren<SliderBar>(true);
          if (index >= sliders.size() || !autoplay::SliderPoint(sliders[index], finger, p)) ok = false;
          q = p;
        }
        if (!ok) {
          why = "act " + a + ": nothing to act on";
          break;
        }
        Press(engine::PointerInput::Kind::Down, ToScreen(p));
        co_await engine::NextFrame{};
        // The swipe reaches q in six equal moves, one a frame: s = 3 lies halfway between p and q,
        // and s = 6 is q itself.
        if (isRope)
          for (int s = 1; s <= 6; ++s) {
            Press(engine::PointerInput::Kind::Move, ToScreen(engine::Vec2::Lerp(p, q, float(s) / 6)));
            co_await engine::NextFrame{};
          }
        Press(engine::PointerInput::Kind::Up, ToScreen(q));
        co_await engine::NextFrame{};
        // Settled before the next target is looked up, so its point is computed from where the
        // pieces have come to rest.
        co_await settle();
      }
    } else if (c == "result") {
      // The until helper also closes the interstitial, so the step ends with the result screen
      // uncovered.
      co_await until([] { return FrontName() == "NewResultPanel" && !AdScreen(); }, 60);
      co_await engine::WaitRealtime{0.4f};
    } else if (c == "next" || c == "retry") {
      NewResultPanel* r = Result();
      const engine::Component* button = !r ? nullptr : c == "next" ? r->btnClaim.Get() : r->tryAgain.Get();
      // Read before the tap, since the tap may change it. From level 7, "next" wants level 8 and
      // "retry" wants level 7 again.
      const int from = Levels() ? Levels()->CurrentLevel() : -1;
      const int want = c == "next" ? from + 1 : from;
      // For a retry the number already matches on the result screen; it is LevelRunning, with its
      // demand for the in-level panel in front, that shows the level has really restarted.
      auto started = [want] { return LevelRunning() && Levels()->CurrentLevel() == want && !AdScreen(); };
      co_await until([button] { return Shown(button); }, 5);
      // Tapped again while the button stays up: a popup coming up over the result may take a tap.
      const double end = Now() + kMenuSeconds;
      while (ok && !started()) {
        if (Now() > end) {
          ok = false;
          break;
        }
        // Checked first because tap clears ok for a hidden button, and here a hidden button may
        // just mean that the level is loading.
        if (Shown(button) && !Popup()) co_await tap(button);
        bool done = false;
        const double wait = Now() + 1.5;
        // Ends on success or after 1.5 s, so an unanswered tap leads to another try and not to a
        // failure. Going through until also closes an advertisement shown in between. The outer
        // loop's 20 s limit decides when to give up.
        co_await until([&] { return (done = started()) || Now() > wait; }, 60);
        (void)done;
      }
      co_await engine::WaitRealtime{0.3f};
    } else if (c == "gohome") {
      NewResultPanel* r = Result();
      // The win card and the loss card each have their own home button.
      co_await tap(!r ? nullptr : Shown(r->home.Get()) ? r->home.Get() : r->goHome.Get());
      if (ok) co_await until([] { return FrontName() == "HomePanel"; }, kMenuSeconds);
    } else if (c == "gift") {
      NewResultPanel* r = Result();
      // The box must be showing and a video ready before the tap, or the tap would bring no
      // reward.
      co_await until([r] { return r && Shown(r->btnGetGift.Get()) && VellBridge::IsRewardAdsAvaialble(); }, 10);
      if (ok) co_await tap(r->btnGetGift.Get());
      if (ok) co_await until([r] { return Shown(r->btnTapAnyWhere.Get()) && !AdScreen(); }, 30);
      if (ok) co_await tap(r->btnTapAnyWhere.Get());
    } else if (c == "nogift") {
      // Tapped again until the box is gone: an announcement coming up over it may take a tap.
      NewResultPanel* r = Result();
      const double end = Now() + 10;
      // A gift box that is already closed, or was never there, makes this step succeed without a
      // tap.
      while (ok && r && r->gift && r->gift->activeInHierarchy()) {
        if (Now() > end) ok = false;
        co_await until([r] { return Shown(r->noGetGift.Get()) && !Popup(); }, 5);
        if (ok) co_await tap(r->noGetGift.Get());
        co_await engine::WaitRealtime{0.3f};
      }
    } else if (c == "shop") {
      HomePanel* home = Ui() ? Ui()->GetPanel<HomePanel>() : nullptr;
      co_await tap(home ? home->buttonCoinShop.Get() : nullptr);
      CoinShopPanel* shop = Ui() ? Ui()->GetPanel<CoinShopPanel>() : nullptr;
      CoinShopOfferCell* offer = shop ? shop->containerAds.Get() : nullptr;
      // Also stands in for the null check: without an offer the condition stays false, ok is
      // cleared, and the lines below do not touch offer or shop.
      if (ok) co_await until([offer] { return offer && VellBridge::IsRewardAdsAvaialble(); }, 10);
      if (ok) co_await tap(offer->btn.Get());
      // Waits for the advertisement to come up before waiting for it to go. With the second wait
      // alone, the step would pass before the video had opened.
      if (ok) co_await until([] { return AdScreen() != nullptr; }, 5);
      if (ok) co_await until([] { return !AdScreen(); }, 30);
      if (ok) co_await engine::WaitRealtime{0.6f};  // the coins are reported half a second later
      if (ok) co_await tap(shop->btnBackButton.Get());
      if (ok) co_await until([] { return FrontName() == "HomePanel"; }, 5);
    } else if (c == "wait") {
      co_await engine::WaitRealtime{float(std::atof(step.args[0].c_str()))};
    } else if (c == "quit") {
      engine::Engine::Get().RequestQuit();
    }
    // If the component was destroyed during the step, stop before its members are touched.
    if (!self) co_return;
    if (!ok) {
      Logs::LogError("[Autoplay] step " + std::to_string(i + 1) + " '" + why + "' did not come about (front: " +
                     FrontName() + "); script ended");
      failed_ = true;
      // The pipe counts steps from 0 and the log from 1: a failing third step is 3 in the log and
      // 2 here.
      if (SaveReport::Enabled()) SaveReport::Note("stepfailed\t" + std::to_string(i) + "\t" + why);
      break;
    }
    // Counted before the callback runs, so StepsDone already includes this step when onStep reads
    // it.
    ++stepsDone_;
    Note(i, step);
    if (onStep) onStep(i, step);
  }
  // Set after a failure as well, so Done means the script is over; Failed tells how it ended.
  done_ = true;
}

}  // namespace game
