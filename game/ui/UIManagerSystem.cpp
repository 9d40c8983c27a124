/*
 * Keeps the stack of shown panels, builds panels from templates on first use, and turns the back
 * key and the level events into changes of that stack. `panels` holds built panels for reuse,
 * while `activing` holds the stack with the front panel last. ShowNamed gets a panel from
 * GetPanelNamed and passes it to ShowPanel; HideNamed and Back take the front one off and show the
 * one below again. A level's end leads to the result screen or to a quick replay. The lock and the
 * recorded manager are shared by the whole game and cleared by a reset hook.
 */
#include "game/ui/UIManagerSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SingletonRegistry.h"
#include "game/core/SoundManager.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/PopupQueue.h"

namespace game {

namespace {
engine::Handle<UIManagerSystem> g_instance;
// Shared by all managers, so a lock set under one still holds after another takes over.
bool g_isLock = false;

// The lock and the recorded manager belong to one run of the game.
const bool g_resetHook = [] {
  // Registered during static initialisation; the constant exists only to run this once.
  SingletonRegistry::AddResetHook([] {
    g_isLock = false;
    g_instance.Reset();
  });
  return true;
}();

// A template sits in a folder of its own name: "RateMe" gives root + "RateMe/RateMe".
std::string TemplatePath(const std::string& root, const std::string& name) { return root + name + "/" + name; }
}  // namespace

// Never creates a manager. When the recorded one is gone or being destroyed, a search of the
// engine replaces it, and the find is recorded for the next call.
UIManagerSystem* UIManagerSystem::Existing() {
  if (UIManagerSystem* m = g_instance.Get(); m && !m->IsDestroying()) return m;
  if (engine::Engine* e = engine::Engine::Current())
    if (auto* found = e->FindObjectOfType<UIManagerSystem>(true)) {
      g_instance.Reset(found);
      return found;
    }
  return nullptr;
}

// Makes a manager with its own canvas when none exists. The answer is null only while no engine is
// running, so callers have to test it.
UIManagerSystem* UIManagerSystem::Instance() {
  if (UIManagerSystem* m = Existing()) return m;
  if (!engine::Engine::Current()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create("UIManagerSystem");
  go->AddComponent<engine::Canvas>()->sortingOrder = 10;
  go->AddComponent<engine::RectTransform>();
  auto* m = go->AddComponent<UIManagerSystem>();
  g_instance.Reset(m);
  return m;
}

void UIManagerSystem::Update() {
  if (engine::Input::GetBackDown()) BackKey();
}

void UIManagerSystem::LateUpdate() { PopupQueue::Pump(); }

// Offers the key to one taker after another and stops at the first that uses it: a popup, then the
// front panel's own handler, then the general Back.
void UIManagerSystem::BackKey() {
  // While locked (a result coming in, an advertisement) no button acts, and neither does the key.
  if (IsLock()) return;
  // A popup on another canvas (the sats panels) closes itself.
  if (PopupQueue::CloseTop()) return;
  Panel* front = PruneFront();
  if (!front) return;
  if (front->OnBackKey()) return;
  Back();
}

bool UIManagerSystem::IsLock() { return g_isLock; }
void UIManagerSystem::SetIsLock(bool v) { g_isLock = v; }

void UIManagerSystem::Awake() {
  // The menu scene's manager is the game's one; a manager made before it yields.
  g_instance.Reset(this);
  auto& d = EventDispatcher::Instance();
  d.AddListener<EventKey::StartNewLevel>(this, &UIManagerSystem::OnStartNewLevel);
  d.AddListener<EventKey::ShowResult>(this, &UIManagerSystem::OnShowResult);
  subscribed = true;
}

void UIManagerSystem::OnDestroy() {
  // Removes the listeners only if Awake added them.
  if (subscribed) {
    auto& d = EventDispatcher::Instance();
    d.RemoveListener<EventKey::StartNewLevel>(this, &UIManagerSystem::OnStartNewLevel);
    d.RemoveListener<EventKey::ShowResult>(this, &UIManagerSystem::OnShowResult);
    subscribed = false;
  }
  // A later manager may have recorded itself meanwhile, and it must not be erased.
  if (g_instance.Get() == this) g_instance.Reset();
}

bool UIManagerSystem::HasTemplate(const std::string& name) const {
  return engine::Resources::Exists(TemplatePath(PrefabResourcesPath, name));
}

// Reuses a living panel whose TypeName is `name`, otherwise builds one. The template name and the
// panel's TypeName must agree, or the search never finds the built panel and each call makes
// another. `take` picks the panel component out of the new object.
Panel* UIManagerSystem::GetPanelNamed(const std::string& name, Panel* (*take)(engine::GameObject*)) {
  for (auto& h : panels)
    if (Panel* p = h.Get(); p && !p->IsDestroying() && p->TypeName() == name) return p;
  const std::string path = TemplatePath(PrefabResourcesPath, name);
  if (!engine::Resources::Exists(path)) {
    Logs::LogError("[Menu] Can't find prefab at path Resources/" + PrefabResourcesPath + name + "/" + name);
    return nullptr;
  }
  Panel* panel = nullptr;
  if (engine::GameObject* go = engine::Resources::Instantiate(path, gameObject())) {
    panel = take(go);
    if (panel) {
      panels.emplace_back(panel);
      // Made on first use: it stays hidden until Show.
      go->SetActive(false);
    } else {
      // Without the wanted component the copy is useless and would be left on the canvas.
      engine::Destroy(go);
    }
  }
  if (!panel) Logs::LogError("[Menu] " + name + " is not assign");
  return panel;
}

// Panels can be destroyed without leaving the stack. Dead entries are dropped from the top only;
// those further down go when they surface.
Panel* UIManagerSystem::PruneFront() {
  while (!activing.empty() && !activing.back().Get()) activing.pop_back();
  return activing.empty() ? nullptr : activing.back().Get();
}

// The const counterpart of PruneFront: it steps over dead entries without removing them.
Panel* UIManagerSystem::Front() const {
  for (auto it = activing.rbegin(); it != activing.rend(); ++it)
    if (Panel* p = it->Get()) return p;
  return nullptr;
}

bool UIManagerSystem::Activing(const Panel* panel) const {
  if (!panel) return false;
  return std::any_of(activing.begin(), activing.end(), [panel](const auto& h) { return h.Get() == panel; });
}

// A panel already on the stack is shown again in its old place, and the front panel is left alone.
// Otherwise the front panel is treated as showType says and the new one goes on top. KeepCurrent
// and Duplicate both leave the front visible.
Panel* UIManagerSystem::ShowPanel(Panel* panel, const PanelData& data, ShowType showType) {
  if (!panel) return nullptr;
  if (Activing(panel)) {
    if (showType != ShowType::Duplicate) {
      panel->Show(data, false);
      return panel;
    }
    // A second copy, built afresh from the panel's template and not tracked in `panels`.
    const std::string name = panel->TypeName();
    engine::GameObject* copy =
        engine::Resources::Instantiate(TemplatePath(PrefabResourcesPath, name), gameObject());
    Panel* dup = nullptr;
    if (copy)
      for (Panel* p : copy->GetComponents<Panel>())
        if (p->TypeName() == name) dup = p;
    if (!dup) {
      Logs::LogError("[Menu] " + name + " could not be duplicated");
      if (copy) engine::Destroy(copy);
      return nullptr;
    }
    panel = dup;
  }
  if (Panel* front = PruneFront()) {
    if (showType == ShowType::PauseCurrent) {
      front->Hide();
    } else if (showType == ShowType::DissmissCurrent) {
      // Off the stack before Hide runs, so code called from there no longer sees it as active.
      activing.pop_back();
      front->Hide();
    }
  }
  panel->Show(data, showType == ShowType::Duplicate);
  // Pushed after Show, which lets a panel still find its predecessor through Front(), as ShopPanel
  // does.
  activing.emplace_back(panel);
  return panel;
}

Panel* UIManagerSystem::ShowNamed(const std::string& name, const PanelData& data, ShowType showType) {
  return ShowPanel(GetPanelNamed(name, [](engine::GameObject* go) { return go->GetComponent<Panel>(); }), data,
                   showType);
}

// Brings back a panel that was paused; it gets empty data, not what it was first shown with.
void UIManagerSystem::ShowBelowFront() {
  if (Panel* p = PruneFront()) p->Show({}, false);
}

// Only the front panel can be hidden this way. Another name is logged and changes nothing, which
// keeps the order of the stack intact.
void UIManagerSystem::HideNamed(const std::string& name, const PanelData& data) {
  Panel* front = PruneFront();
  if (!front) return;
  if (front->TypeName() != name) {
    Logs::LogError("[Menu] " + name + " is not in current activing!");
    return;
  }
  activing.pop_back();
  front->Hide(data);
  ShowBelowFront();
}

void UIManagerSystem::Back() {
  Panel* front = PruneFront();
  if (!front || !front->PhysicBackEnable()) return;
  // Removed before its own Back runs, because that may show another panel: ShopPanel::Back opens
  // HomePanel, which can dismiss whatever is in front at that moment.
  activing.pop_back();
  front->Back();
  ShowBelowFront();
}

void UIManagerSystem::HideAll() {
  // The list is moved out first, so a Hide that looks at or changes the stack cannot disturb this
  // loop, which goes from front to back.
  auto shown = std::move(activing);
  activing.clear();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (Panel* p = it->Get()) p->Hide();
}

// ---- level start and end ----

void UIManagerSystem::OnStartNewLevel(const EventKey::StartNewLevel& e) {
  if (IngamePanel* bar = Show<IngamePanel>({}, ShowType::DissmissCurrent)) bar->InitData(e.Level);
}

void UIManagerSystem::OnShowResult(const EventKey::ShowResult& e) {
  // The result shows the level as it ended behind its card: keep a picture before anything clears it.
  NewResultPanel::CaptureLevel();
  LevelManager* lm = LevelManager::Registered();
  // A win always gets the result screen. A loss gets it only with LevelUnlocked() above 2: at 2
  // the level restarts after the delay, at 3 the result is shown.
  if (SaverData::LevelUnlocked() > 2 || e.isWin) {
    if (!lm) {
      ShowResult(e);
      return;
    }
    engine::Handle<UIManagerSystem> self(this);
    lm->CheckShowInterstitial([self, e] {
      UIManagerSystem* ui = self.Get();
      if (!ui) return;
      // The level is cleared only now, after the picture was taken and the advertisement check has
      // called back.
      if (LevelManager* m = LevelManager::Registered()) m->Clear();
      SetIsLock(true);
      ui->ShowResult(e);
      if (ui->ShowRate) {
        // Reset before the delay, so one request leads to one rating popup.
        ui->ShowRate = false;
        engine::Tweens::DelayedCall(1.0f, [self] {
          if (UIManagerSystem* u = self.Get()) u->ShowRateMe();
        }).SetTarget(ui);
      }
    });
    return;
  }
  // The first levels are replayed at once, without a result screen or an advertisement.
  engine::Handle<UIManagerSystem> self(this);
  engine::Tweens::DelayedCall(1.0f, [self] {
    // The manager may have been destroyed during the delay, so the handle is checked before use.
    UIManagerSystem* ui = self.Get();
    if (!ui) return;
    if (LevelManager* m = LevelManager::Registered()) m->LoadLevel(-1, true, false);
    ui->Show<IngamePanel>({}, ShowType::DissmissCurrent);
  }).SetTarget(this);
}

void UIManagerSystem::ShowResult(const EventKey::ShowResult& data) {
  if (!ShowNamed("NewResultPanel", data, ShowType::DissmissCurrent)) {
    // Without a result screen nothing would ever lift the lock: back to the home instead.
    SetIsLock(false);
    if (LevelManager::links().showHomePanel) LevelManager::links().showHomePanel();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    AudioClipDefine clip = AudioClipDefine::LevelFail;
    if (data.isWin) {
      LevelManager* lm = LevelManager::Registered();
      // The princess clip needs a won level, a registered LevelManager and its Princess condition;
      // other wins get the plain one.
      clip = lm && lm->Condition() == Condition::Princess ? AudioClipDefine::LevelPassPrincess
                                                          : AudioClipDefine::LevelPass;
    }
    sound->PlayAudioClip(clip, PlaySoundType::Override);
  }
}

// Goes through the queue instead of showing at once, and keeps the panel beneath visible.
void UIManagerSystem::ShowRateMe() {
  engine::Handle<UIManagerSystem> self(this);
  PopupQueue::Request([self] {
    if (UIManagerSystem* ui = self.Get()) ui->ShowNamed("RateMe", {}, ShowType::KeepCurrent);
  });
}

// Lifts the lock before queuing, since BackKey ignores the key while it is set. The flag reaches
// the popup as its panel data.
void UIManagerSystem::ShowImmune(bool isChangeValueImmune) {
  SetIsLock(false);
  engine::Handle<UIManagerSystem> self(this);
  PopupQueue::Request([self, isChangeValueImmune] {
    if (UIManagerSystem* ui = self.Get()) ui->ShowNamed("ImmuneLifePopup", isChangeValueImmune, ShowType::KeepCurrent);
  });
}

void UIManagerSystem::ShowShop() {
  // Moved to the last sibling so that it is drawn over the panel kept beneath it.
  if (CoinShopPanel* shop = Show<CoinShopPanel>({}, ShowType::KeepCurrent)) shop->transform().SetAsLastSibling();
}

}  // namespace game
