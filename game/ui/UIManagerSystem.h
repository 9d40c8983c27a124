#pragma once
// The game's panel manager: creates panels on first use from "Prefabs/UI/<Name>/<Name>", keeps the stack
// of shown panels, reacts to level start (in-level bar) and level end (result screen), and holds the
// global menu lock. A missing template makes Show return nullptr (logged); callers skip what needed it.
//
//   auto* home = UIManagerSystem::Instance()->Show<HomePanel>({}, ShowType::DissmissCurrent);
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"
#include "game/ui/Panel.h"
#include "game/ui/ShowType.h"

namespace game {

class UIManagerSystem : public engine::Component {
 public:
  std::string PrefabResourcesPath = "Prefabs/UI/";
  bool ShowRate = false;

  // The manager in the scene, made (with an overlay canvas) when there is none.
  static UIManagerSystem* Instance();
  static bool IsLock();
  static void SetIsLock(bool v);

  template <class TPanel>
  TPanel* Show(const PanelData& data = {}, ShowType showType = ShowType::DissmissCurrent) {
    return static_cast<TPanel*>(ShowPanel(GetPanel<TPanel>(), data, showType));
  }
  template <class TPanel>
  void Hide(const PanelData& data = {}) {
    HideNamed(NameOf<TPanel>(), data);
  }
  template <class TPanel>
  TPanel* GetPanel() {
    return dynamic_cast<TPanel*>(GetPanelNamed(NameOf<TPanel>(), [](engine::GameObject* go) -> Panel* {
      return go->GetComponent<TPanel>();
    }));
  }
  // For panels whose class another part of the game provides: the first Panel on the template
  // "<PrefabResourcesPath><name>/<name>". nullptr (logged) when there is no such template.
  Panel* ShowNamed(const std::string& name, const PanelData& data = {},
                   ShowType showType = ShowType::DissmissCurrent);
  // Whether a panel template exists: buttons leading to a missing panel are hidden.
  bool HasTemplate(const std::string& name) const;
  // The recorded manager, never creating one.
  static UIManagerSystem* Existing();

  void HideAll();
  void Back();
  bool Activing(const Panel* panel) const;
  Panel* Front() const;

  // The result screen gets the ShowResult record as its show data.
  void ShowResult(const EventKey::ShowResult& data);
  void ShowRateMe();
  void ShowImmune(bool isChangeValueImmune);
  void ShowShop();

  // The back key (Escape, a phone's back button): closes the popup or panel on top; nothing on the home.
  void BackKey();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void OnStartNewLevel(const EventKey::StartNewLevel& e);
  void OnShowResult(const EventKey::ShowResult& e);

  // The class name of a panel type, as its template folder is named.
  template <class TPanel>
  static std::string NameOf();

 private:
  Panel* GetPanelNamed(const std::string& name, Panel* (*take)(engine::GameObject*));
  Panel* ShowPanel(Panel* panel, const PanelData& data, ShowType showType);
  void HideNamed(const std::string& name, const PanelData& data);

  // The front panel after dropping entries whose object is gone.
  Panel* PruneFront();
  void ShowBelowFront();

  std::vector<engine::Handle<Panel>> panels;
  std::vector<engine::Handle<Panel>> activing;  // back = front panel
  bool subscribed = false;
};

template <class TPanel>
std::string UIManagerSystem::NameOf() {
  return engine::TypeNameOf<TPanel>();
}

}  // namespace game
