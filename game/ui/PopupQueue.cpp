#include "game/ui/PopupQueue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SingletonRegistry.h"

namespace game {

namespace {

struct Marked {
  engine::Handle<engine::GameObject> popup;
  std::function<void()> close;
};

struct State {
  std::deque<PopupQueue::Opener> waiting;
  std::vector<Marked> marked;  // oldest first
};

State& S() {
  static State s;
  return s;
}

const bool g_resetHook = [] {
  SingletonRegistry::AddResetHook([] { PopupQueue::Clear(); });
  return true;
}();

// Open: its own object is shown, even while a parent hides it for a moment (the sats panels stay away
// from a level being played and come back after it).
bool Open(const Marked& m) {
  engine::GameObject* go = m.popup.Get();
  return go && !go->IsDestroying() && go->activeSelf();
}

// On screen now, so the back key can reach it.
bool Shown(const Marked& m) { return Open(m) && m.popup.Get()->activeInHierarchy(); }

void Prune() {
  std::erase_if(S().marked, [](const Marked& m) { return !m.popup.Get(); });
}

}  // namespace

bool PopupQueue::Request(Opener open) {
  if (!open) return false;
  if (Busy() || !S().waiting.empty()) {
    S().waiting.push_back(std::move(open));
    return false;
  }
  engine::Engine::SafeCall("popup", nullptr, [&] { open(); });
  return true;
}

void PopupQueue::MarkOpen(engine::GameObject* popup, std::function<void()> close) {
  if (!popup) return;
  auto& m = S().marked;
  std::erase_if(m, [popup](const Marked& e) { return !e.popup.Get() || e.popup.Get() == popup; });
  m.push_back({engine::Handle<engine::GameObject>(popup), std::move(close)});
}

bool PopupQueue::Busy() {
  Prune();
  return std::any_of(S().marked.begin(), S().marked.end(), Open);
}

engine::GameObject* PopupQueue::Top() {
  Prune();
  auto& m = S().marked;
  for (auto it = m.rbegin(); it != m.rend(); ++it)
    if (Shown(*it)) return it->popup.Get();
  return nullptr;
}

bool PopupQueue::CloseTop() {
  Prune();
  auto& m = S().marked;
  for (auto it = m.rbegin(); it != m.rend(); ++it) {
    if (!Shown(*it)) continue;
    if (!it->close) return false;
    std::function<void()> close = it->close;  // closing may mark or unmark popups
    engine::Engine::SafeCall("popup", nullptr, [&] { close(); });
    return true;
  }
  return false;
}

void PopupQueue::Pump() {
  // One a frame: the popup just opened counts as open before the next one is considered.
  if (S().waiting.empty() || Busy()) return;
  Opener next = std::move(S().waiting.front());
  S().waiting.pop_front();
  engine::Engine::SafeCall("popup", nullptr, [&] { next(); });
}

std::size_t PopupQueue::Waiting() { return S().waiting.size(); }

void PopupQueue::Clear() {
  S().waiting.clear();
  S().marked.clear();
}

}  // namespace game
