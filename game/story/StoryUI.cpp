/*
 * Shows the framed close-up between story steps 2 and 3 and keeps the replay button and bottom
 * panel hidden while this component lives. Story events switch the frame, while LateUpdate repeats
 * the hiding and fits the frame to the story camera. What was hidden is remembered in two handles,
 * from which OnDestroy restores it.
 */
#include "game/story/StoryUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"
#include "game/ui/HeroCamera.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameTopPanel.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
HeroCamera* Cameras() { return engine::Engine::Get().FindObjectOfType<HeroCamera>(true); }
}  // namespace

void StoryUI::Awake() {
  EventDispatcher::Instance().AddListener<EventKey::Story>(this, &StoryUI::OnStory);
  subscribed_ = true;
  Show(false);
}

void StoryUI::Start() { HideLevelButtons(true); }

void StoryUI::OnDestroy() {
  if (subscribed_) EventDispatcher::Instance().RemoveListener<EventKey::Story>(this, &StoryUI::OnStory);
  subscribed_ = false;
  HideLevelButtons(false);
}

void StoryUI::OnStory(const EventKey::Story& e) {
  // The window opens as the taunt begins and closes when the hero turns angry.
  if (e.StoryStep == 2) Show(true);
  if (e.StoryStep == 3) Show(false);
}

void StoryUI::Show(bool shown) {
  if (engine::GameObject* g = rawImg.Get()) g->SetActive(shown);
  // The close-up clears its own window: the level behind must not show through it.
  if (HeroCamera* hc = Cameras())
    if (engine::Camera* story = hc->storyCamera.Get()) story->clearColor = shown;
}

bool StoryUI::Shown() const {
  const engine::GameObject* g = rawImg.Get();
  return g && g->activeSelf();
}

// The frame follows the story camera's window whatever the screen's shape.
void StoryUI::LateUpdate() {
  // The menus may show the in-level bars after this woke (a level start shows them whole).
  HideLevelButtons(true);
  engine::GameObject* g = rawImg.Get();
  // While the frame is hidden there is nothing to fit, so the camera search is skipped.
  if (!g || !g->activeSelf()) return;
  HeroCamera* hc = Cameras();
  engine::Camera* story = hc ? hc->storyCamera.Get() : nullptr;
  auto* rt = g->GetComponent<engine::RectTransform>();
  if (!story || !rt) return;
  const engine::Rect v = story->viewport;
  // The viewport is in fractions of the screen, as anchors are of the parent: x 0.25 with width
  // 0.5 gives anchors from 0.25 to 0.75.
  rt->anchorMin = {v.x, v.y};
  rt->anchorMax = {v.x + v.w, v.y + v.h};
}

// Only objects found active are hidden and remembered, so restoring does not show one that was
// already off. Repeated calls skip what is already hidden and leave the remembered handles intact.
void StoryUI::HideLevelButtons(bool hide) {
  if (!hide) {
    if (engine::GameObject* r = hiddenReplay_.Get()) r->SetActive(true);
    if (engine::GameObject* b = hiddenBottom_.Get()) b->SetActive(true);
    hiddenReplay_.Reset();
    hiddenBottom_.Reset();
    return;
  }
  // Looked up once and kept, since this runs every frame; the search repeats only while no panel
  // is found.
  if (!panel_) panel_ = engine::Engine::Get().FindObjectOfType<IngamePanel>(true);
  IngamePanel* panel = panel_.Get();
  if (!panel) return;
  if (IngameTopPanel* top = panel->topPanel.Get())
    if (RippleButton* replay = top->replayButton.Get())
      if (engine::GameObject* go = replay->gameObject(); go && go->activeSelf()) {
        go->SetActive(false);
        hiddenReplay_ = go;
      }
  if (IngameBottomPanel* bottom = panel->bottomPanel.Get())
    if (engine::GameObject* go = bottom->gameObject(); go && go->activeSelf()) {
      go->SetActive(false);
      hiddenBottom_ = go;
    }
}

}  // namespace game
