/*
 * Connects the game to the advertising network and turns the network's events into changes to the
 * clock, the sound and later loads. Start attaches the listener and then initialises the network,
 * whose ready callback makes the first loads. After that, show requests go down to the network,
 * and what happened comes back through OnNetworkEvent, which restarts the clock, mutes or unmutes,
 * reloads or schedules a retry, and finally pays a reward. The count, the two retry counters and
 * the saved volume persist between these calls. Callbacks hold handles to the component, so one
 * that arrives after its destruction does nothing.
 */
#include "game/ads/HomeScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/core/Network.h"

namespace game {

namespace {
using Format = SimulatedAdNetwork::Format;
using Event = SimulatedAdNetwork::Event;

// The cast to unsigned char matters because isxdigit is undefined for negative char values. An
// empty string passes, so the caller has to check the length as well.
bool IsHex(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The adapter and the facade refuse alike: no network, or advertisements removed.
bool Refused() { return !Network::IsInternetAvaiable() || VellBridge::IsRemoveAds(); }

// These are the names handed to the controller, and some differ from the enum: Displayed becomes
// Opening and Hidden becomes Closed.
const char* EventName(Event e) {
  switch (e) {
    case Event::Loaded: return "Loaded";
    case Event::FailedToLoad: return "FailedToLoad";
    case Event::Displayed: return "Opening";
    case Event::FailedToDisplay: return "FailedToShow";
    case Event::Hidden: return "Closed";
    case Event::Rewarded: return "Rewarded";
  }
  return "";
}

GoogleAdMobController::AdKind KindOf(Format f) {
  switch (f) {
    case Format::Interstitial: return GoogleAdMobController::AdKind::Interstitial;
    case Format::Rewarded: return GoogleAdMobController::AdKind::Rewarded;
    case Format::Banner: break;
  }
  return GoogleAdMobController::AdKind::Banner;
}
}  // namespace

// The exponent is held to 0..6: one failure gives 2 seconds, three give 8, and six or more give
// 64.
float HomeScreen::RetryDelay(int failures) {
  return std::pow(2.0f, static_cast<float>(std::clamp(failures, 0, 6)));
}

void HomeScreen::OnAwake() {
  sdkKey = engine::Settings::GetString("ads.sdkKey");
  interstitialUnit = engine::Settings::GetString("ads.unit.interstitial");
  rewardedUnit = engine::Settings::GetString("ads.unit.rewarded");
  bannerUnit = engine::Settings::GetString("ads.unit.banner");
  if (sdkKey.size() != 86) Logs::LogWarning("[HomeScreen] ads.sdkKey is not 86 characters long");
  for (const std::string* unit : {&interstitialUnit, &rewardedUnit, &bannerUnit})
    if (unit->size() != 16 || !IsHex(*unit))
      Logs::LogWarning("[HomeScreen] an ad unit id is not 16 hexadecimal digits");
}

void HomeScreen::Start() {
  // A repeated Start would replace the listener and initialise the network again.
  if (started_) return;
  started_ = true;
  InitializeNetwork();
}

void HomeScreen::OnDestroy() {
  // Restores the volume first, because the mixer would otherwise stay at 0 if this object goes
  // while a rewarded video is up.
  Unmute();
  SingletonMono<HomeScreen>::OnDestroy();
}

// Looked up on each call and null until InitializeNetwork has added the component, so callers test
// the result.
SimulatedAdNetwork* HomeScreen::AdNetwork() const { return gameObject()->GetComponent<SimulatedAdNetwork>(); }

void HomeScreen::InitializeNetwork() {
  SimulatedAdNetwork* net = AdNetwork();
  if (!net) net = gameObject()->AddComponent<SimulatedAdNetwork>();
  engine::Handle<HomeScreen> self(this);
  // The listener goes in before Initialize, so the answers to the first loads have somewhere to
  // go.
  net->SetListener([self](Format f, Event e) {
    if (HomeScreen* h = self.Get()) h->OnNetworkEvent(f, e);
  });
  net->Initialize(sdkKey, [self] {
    HomeScreen* h = self.Get();
    SimulatedAdNetwork* n = h ? h->AdNetwork() : nullptr;
    if (!n) return;
    n->Load(Format::Interstitial);
    n->Load(Format::Rewarded);
    // Created at the bottom centre and never asked for by the game's own paths.
    n->Load(Format::Banner);
  });
}

bool HomeScreen::IsRewardedReady() const {
  SimulatedAdNetwork* n = AdNetwork();
  return n && n->IsReady(Format::Rewarded);
}

bool HomeScreen::IsInterstitialReady() const {
  SimulatedAdNetwork* n = AdNetwork();
  return n && n->IsReady(Format::Interstitial);
}

void HomeScreen::ShowInterstitial() {
  if (Refused()) return;
  // Counted before readiness is checked, so an odd request with nothing loaded still uses up its
  // turn: if request 1 finds no advertisement, request 2 is skipped and request 3 is the next that
  // can show. Refused requests are not counted.
  ++count;
  // The first request, the third, ...: every other one shows.
  if (count % 2 == 0 || !IsInterstitialReady() || !Network::IsInternetAvaiable()) return;
  // Never over another advertisement: its stopped clock must stay stopped.
  if (AdNetwork()->IsShowing()) return;
  // Stopped before the show: a failed display sets it going again.
  engine::Time::SetTimeScale(0);
  AdNetwork()->Show(Format::Interstitial);
}

void HomeScreen::ShowRewardedVideo() {
  if (Refused()) return;
  if (IsRewardedReady()) AdNetwork()->Show(Format::Rewarded);
}

void HomeScreen::ShowBanner() {
  Logs::Log("Show Banner");
  // This sets only the network's banner state; no event comes back through the listener.
  if (SimulatedAdNetwork* n = AdNetwork()) n->ShowBanner();
}

void HomeScreen::RetryLater(Format format, int failures) {
  engine::Handle<HomeScreen> self(this);
  engine::TweenHandle& call = format == Format::Interstitial ? interstitialRetryCall_ : rewardedRetryCall_;
  // Drops the previous retry, so each format has at most one waiting.
  call.Kill();
  call = engine::Tweens::DelayedCall(RetryDelay(failures), [self, format] {
    HomeScreen* h = self.Get();
    if (SimulatedAdNetwork* n = h ? h->AdNetwork() : nullptr) n->Load(format);
  }, true);
  call.SetTarget(this);
}

void HomeScreen::OnNetworkEvent(Format format, Event event) {
  SimulatedAdNetwork* net = AdNetwork();
  if (format == Format::Interstitial) {
    switch (event) {
      case Event::Loaded: interstitialRetry = 0; break;
      case Event::FailedToLoad:
        ++interstitialRetry;
        engine::Time::SetTimeScale(1);
        RetryLater(format, interstitialRetry);
        break;
      case Event::FailedToDisplay:
      case Event::Hidden:
        engine::Time::SetTimeScale(1);
        // After Hidden the advertisement is used up and this starts a new load. After a failed
        // display it may still be loaded, and then Load ignores the request.
        if (net) net->Load(format);
        break;
      default: break;
    }
  } else if (format == Format::Rewarded) {
    switch (event) {
      case Event::Displayed:
        engine::Time::SetTimeScale(0);
        Mute();
        break;
      case Event::Hidden:
        engine::Time::SetTimeScale(1);
        Unmute();
        if (net) net->Load(format);
        break;
      case Event::Rewarded:
        engine::Time::SetTimeScale(1);
        // The reward arrives while the placeholder is still up, so sound returns here; the Unmute
        // on the later Hidden then finds nothing to do.
        Unmute();
        break;
      case Event::FailedToLoad:
        ++rewardedRetry;
        RetryLater(format, rewardedRetry);
        break;
      case Event::Loaded: rewardedRetry = 0; break;
      case Event::FailedToDisplay:
        if (net) net->Load(format);
        break;
    }
  }
  if (GoogleAdMobController* c = GoogleAdMobController::Registered()) c->NoteEvent(KindOf(format), EventName(event));
  // Paid here, once, the moment the network reports it; the display of the reward may follow later.
  if (format == Format::Rewarded && event == Event::Rewarded) VellBridge::CallBackIRewarded();
}

void HomeScreen::Mute() {
  auto mixer = engine::AudioMixer::Current();
  // A second Mute must not run, since it would save the volume 0 as the one to restore. With a
  // master volume of 0.8, the first call saves 0.8 and Unmute puts 0.8 back.
  if (muted_ || !mixer) return;
  savedMaster_ = mixer->MasterVolume();
  mixer->SetMasterVolume(0);
  muted_ = true;
}

void HomeScreen::Unmute() {
  if (!muted_) return;
  muted_ = false;
  if (auto mixer = engine::AudioMixer::Current()) mixer->SetMasterVolume(savedMaster_);
}

}  // namespace game
