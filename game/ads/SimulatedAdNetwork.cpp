/*
 * Imitates an advertising network with timers and a placeholder screen. Load marks a format as
 * loading, and a delayed call later decides whether it filled and reports the outcome. Show uses
 * up a loaded advertisement and opens the screen, which calls back into OnWatchedToEnd and
 * OnCloseTapped; these report the reward and the close. The flags are kept per format, but there
 * is a single screen handle, so one advertisement can be up at a time.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/core/Logs.h"

namespace game {

void SimulatedAdNetwork::Awake() {
  // Each field's current value serves as the default, so a missing setting leaves it unchanged;
  // negative times become 0.
  loadDelay = std::max(0.0f, engine::Settings::GetFloat("ads.network.loadDelaySeconds", loadDelay));
  fillRate = std::clamp(engine::Settings::GetFloat("ads.network.fillRate", fillRate), 0.0f, 1.0f);
  showFails = engine::Settings::GetBool("ads.network.showFails", showFails);
  interstitialCloseSeconds =
      std::max(0.0f, engine::Settings::GetFloat("ads.network.interstitialCloseSeconds", interstitialCloseSeconds));
  rewardedSeconds = std::max(0.0f, engine::Settings::GetFloat("ads.network.rewardedSeconds", rewardedSeconds));
}

void SimulatedAdNetwork::OnDestroy() {
  // The placeholder is a separate object that survives level changes, so it has to be destroyed
  // explicitly.
  if (SimulatedAdScreen* s = screen_.Get()) engine::Destroy(s->gameObject());
}

void SimulatedAdNetwork::Initialize(const std::string& /*sdkKey*/, std::function<void()> onReady) {
  engine::Handle<SimulatedAdNetwork> self(this);
  engine::Tweens::DelayedCall(0.0f, [self, onReady = std::move(onReady)] {
    SimulatedAdNetwork* n = self.Get();
    if (!n) return;
    n->initialized_ = true;
    if (onReady) onReady();
  }, true).SetTarget(this);
}

void SimulatedAdNetwork::Load(Format format) {
  const size_t i = Index(format);
  // An ignored request is not added to loadTimes_, so the list holds only requests that started a
  // load.
  if (loading_[i] || loaded_[i]) return;
  loading_[i] = true;
  loadTimes_[i].push_back(engine::Time::unscaledTime());
  engine::Handle<SimulatedAdNetwork> self(this);
  pendingLoads_[i] = engine::Tweens::DelayedCall(loadDelay, [self, format, i] {
    SimulatedAdNetwork* n = self.Get();
    if (!n) return;
    // Cleared before the report, so a listener can call Load again from inside the event without
    // being ignored.
    n->loading_[i] = false;
    // A fill of 1 always fills and 0 never does, whatever the draw.
    const bool filled = n->fillRate >= 1.0f || (n->fillRate > 0.0f && engine::Random::Main().Chance(n->fillRate));
    n->loaded_[i] = filled;
    n->Report(format, filled ? Event::Loaded : Event::FailedToLoad);
  }, true);
  pendingLoads_[i].SetTarget(this);
}

bool SimulatedAdNetwork::IsReady(Format format) const { return loaded_[Index(format)]; }
bool SimulatedAdNetwork::IsLoading(Format format) const { return loading_[Index(format)]; }

bool SimulatedAdNetwork::IsShowing() const { return screen_.Get() != nullptr; }
SimulatedAdScreen* SimulatedAdNetwork::Screen() const { return screen_.Get(); }

void SimulatedAdNetwork::Show(Format format) {
  if (format == Format::Banner) {
    ShowBanner();
    return;
  }
  if (!IsReady(format) || showFails || IsShowing()) {
    Report(format, Event::FailedToDisplay);
    return;
  }
  engine::GameObject* go = engine::Resources::Instantiate(kScreenTemplate);
  SimulatedAdScreen* screen = go ? go->GetComponent<SimulatedAdScreen>() : nullptr;
  if (!screen) {
    Logs::LogError("[SimulatedAdNetwork] placeholder template missing: advertisement not shown");
    if (go) engine::Destroy(go);
    Report(format, Event::FailedToDisplay);
    return;
  }
  // A level change behind the advertisement must not take it away.
  go->DontDestroyOnLoad();
  // All show state is set before Begin: with a duration of 0, Begin reaches OnWatchedToEnd within
  // the same call, and that method checks the screen, the format and rewardEarned_. The
  // advertisement is used up only here, so the failures above leave it loaded.
  loaded_[Index(format)] = false;
  showing_ = format;
  rewardEarned_ = false;
  screen_.Reset(screen);
  const bool rewarded = format == Format::Rewarded;
  engine::Handle<SimulatedAdNetwork> self(this);
  screen->Begin(rewarded, rewarded ? rewardedSeconds : interstitialCloseSeconds,
                [self] {
                  if (SimulatedAdNetwork* n = self.Get()) n->OnWatchedToEnd();
                },
                [self] {
                  if (SimulatedAdNetwork* n = self.Get()) n->OnCloseTapped();
                });
  Report(format, Event::Displayed);
}

void SimulatedAdNetwork::OnWatchedToEnd() {
  // rewardEarned_ limits a show to one Rewarded event, which matters because the listener pays on
  // each one.
  if (!IsShowing() || showing_ != Format::Rewarded || rewardEarned_) return;
  rewardEarned_ = true;
  Report(Format::Rewarded, Event::Rewarded);
}

void SimulatedAdNetwork::OnCloseTapped() {
  if (!IsShowing()) return;
  FinishShow();
}

void SimulatedAdNetwork::FinishShow() {
  const Format format = showing_;
  if (SimulatedAdScreen* s = screen_.Get()) engine::Destroy(s->gameObject());
  // The handle is cleared before Hidden is reported, so the listener already sees IsShowing() as
  // false and can start the next load or show. Closing a video early takes this same path, with no
  // Rewarded before it.
  screen_.Reset();
  Report(format, Event::Hidden);
}

void SimulatedAdNetwork::Report(Format format, Event event) {
  if (listener_) listener_(format, event);
}

}  // namespace game
