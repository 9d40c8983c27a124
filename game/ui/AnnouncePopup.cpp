/*
 * Fills, shows and closes the announcement of a received skin. A gift action calls the hook set by
 * ConnectGiftHooks, ShowAnnounceGift queues a request, and when that runs the manager shows the
 * popup and InitData fills it. InitData keeps the gift's ids for Equip and the completion in
 * actionWhenFinish. Closing, with or without equipping, ends in Hide, which runs that completion
 * once.
 */
#include "game/ui/AnnouncePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/data/ActionGiftLevel.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/PetHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/NoInternetPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {

// For text that is already translated or put together here; the term from an earlier use is
// cleared so that it does not compete with it.
void SetText(engine::Text* t, const std::string& text) {
  if (!t) return;
  t->term.clear();
  t->text = text;
}

void SetVisible(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The localized term, or empty when the table has none.
std::string TermOrEmpty(const std::string& term) {
  return engine::Localization::Has(term) ? engine::Localization::Get(term) : std::string();
}

}  // namespace

void AnnouncePopup::Awake() {
  HeroPanel::Awake();
  engine::Handle<AnnouncePopup> self(this);
  if (RippleButton* b = btnClose.Get()) {
    b->AddListener([self] {
      if (AnnouncePopup* s = self.Get()) s->Close();
    });
  }
}

void AnnouncePopup::Hide(const PanelData& data) {
  // Taken first: the action may show another panel, which may hide this one again.
  auto finish = std::move(actionWhenFinish);
  // A moved-from std::function is left in an unspecified state, so it is emptied by hand.
  // Otherwise a nested Hide or the test in InitData could still find an action here.
  actionWhenFinish = nullptr;
  if (finish) finish();
  HeroPanel::Hide(data);
}

void AnnouncePopup::InitData(const std::optional<Gift>& gift, std::function<void()> action) {
  // An announcement shown over one still open keeps the first one's completion: both run on closing.
  if (actionWhenFinish && action) {
    // The captures move both actions out before the result is assigned back, so the old one is not
    // lost. A third announcement nests the same way: the first two run in order, then the third.
    actionWhenFinish = [first = std::move(actionWhenFinish), then = std::move(action)] {
      first();
      then();
    };
  } else if (action) {
    actionWhenFinish = std::move(action);
  }
  if (engine::Image* v = imgVideo.Get()) v->gameObject()->SetActive(true);
  if (NoInternetPanel* n = noInternet.Get()) n->Close();
  // Without a gift just the completion, the video image and the notice are handled; texts, ids and
  // the equip button stay as they were.
  if (!gift) return;
  std::tie(idMain, idSkin, isHero) = *gift;
  SetVisible(txtEquip.Get(), false);
  SetVisible(txtInternet.Get(), true);
  if (RippleButton* b = btnEquip.Get()) {
    // The same popup can be filled again for a later gift; without this, one tap would run Equip
    // once for every filling.
    b->RemoveAllListeners();
    engine::Handle<AnnouncePopup> self(this);
    b->AddListener([self] {
      if (AnnouncePopup* s = self.Get()) s->Equip();
    });
  }
  auto& data = *ResourcesControlData::Instance();
  if (isHero) {
    if (engine::Text* t = title.Get()) t->term = "NEW SKIN";
    SetText(description.Get(), TermOrEmpty("New skin unlocked"));
    const SkinInfo* skin = data.Heroes().GetSkinDataHero(idMain, idSkin);
    // A missing skin is logged but does not stop the popup: the empty sprite name makes
    // ShowPicture hide the image.
    if (!skin) Logs::LogErrorFormat("[AnnouncePopup] hero {0} has no skin {1}", idMain, idSkin);
    ShowPicture(skin ? skin->icon : std::string());
  } else {
    const PetHardData* pet = data.Pets().GetPetDataID(idMain);
    if (!pet) Logs::LogErrorFormat("[AnnouncePopup] no pet {0}", idMain);
    const std::string name = pet ? engine::Localization::Get(pet->name) : std::string();
    SetText(title.Get(), name + " " + engine::Localization::Get("found"));
    SetText(description.Get(),
            pet ? PetHardData::WithLineBreaks(engine::Localization::Get(pet->DescriptionPet())) : std::string());
    const SkinInfo* skin = data.Pets().GetSkinDataPet(idMain, idSkin);
    ShowPicture(skin ? skin->icon : std::string());
  }
}

void AnnouncePopup::ShowPicture(const std::string& sprite) {
  engine::Image* img = graphic.Get();
  if (!img) return;
  img->sprite = sprite;
  img->gameObject()->SetActive(!sprite.empty());
  engine::Transform& t = img->transform();
  engine::Tweens::Kill(img->gameObject());
  // Back to full size first, so that each picture breathes between 1 and 1.04, 1.5 seconds for a
  // full cycle, rather than from wherever the last one stopped.
  t.SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(t, kBreath, kBreathTime).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
}

void AnnouncePopup::Equip() {
  // Stored before closing, so the completion run by Hide already finds the new skin selected.
  if (isHero)
    SaverData::SetCurrentHeroSkin(idMain, idSkin);
  else
    SaverData::SetCurrentPetSkin(idMain, idSkin);
  Close();
}

void AnnouncePopup::Close() {
  UIManagerSystem* ui = UIManagerSystem::Instance();
  if (ui->Front() == this)
    ui->Hide<AnnouncePopup>();
  else
    Hide();
}

void AnnouncePopup::ShowAnnounceGift(const Gift& gift, std::function<void()> action) {
  // A gift comes with the result screen: its announcement waits until that (or any popup) has closed.
  PopupQueue::Request([gift, action = std::move(action)]() mutable {
    UIManagerSystem* ui = UIManagerSystem::Instance();
    AnnouncePopup* popup = ui ? ui->Show<AnnouncePopup>({}, ShowType::KeepCurrent) : nullptr;
    if (!popup) return;  // the manager logged the missing template
    // The request holds its own copy of the gift because it may run after the caller has returned.
    // The lambda is mutable so that the completion can be moved out of it, which makes the request
    // good for one run.
    popup->InitData(gift, std::move(action));
  });
}

void AnnouncePopup::ConnectGiftHooks() {
  ActionGiftLevel::showAnnounceGift = [](int id, int idSkin, bool isHero, ActionGiftLevel::Completion done) {
    // Packs the loose arguments in the order InitData unpacks them: id, skin id, hero flag.
    ShowAnnounceGift(Gift{id, idSkin, isHero}, std::move(done));
  };
  ActionGiftLevel::showImmune = [](bool isChangeValueImmune) {
    UIManagerSystem::Instance()->ShowImmune(isChangeValueImmune);
  };
}

}  // namespace game
