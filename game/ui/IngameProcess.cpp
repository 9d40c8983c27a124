#include "game/ui/IngameProcess.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
void Show(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

void IngameProcess::Awake() { NoteOwnBorder(); }

// The slot may be set up before it ever woke (an inactive strip), so the authored border is noted on
// first use as well.
void IngameProcess::NoteOwnBorder() {
  if (noted) return;
  if (engine::Image* img = imgBorder.Get()) {
    ownBorder = img->sprite;
    noted = true;
  }
}

void IngameProcess::SetBorder(bool reached) {
  NoteOwnBorder();
  if (engine::Image* img = imgBorder.Get()) img->sprite = reached && !finishBorder.empty() ? finishBorder : ownBorder;
}

void IngameProcess::SetFinish(bool isFinish) {
  SetBorder(isFinish);
  Show(circle.Get(), isFinish);
  Show(process.Get(), isFinish);
  if (engine::GameObject* t = Tick.Get()) t->SetActive(isFinish);
}

void IngameProcess::SetCurrent(bool isGolden) {
  if (engine::GameObject* m = currentLevel.Get()) m->SetActive(isGolden);
  SetBorder(isGolden);
}

void IngameProcess::SetTarget(const std::string& spr) {
  engine::Image* img = imgTarget.Get();
  if (!img) return;
  img->sprite = spr;
  img->SetEnabled(!spr.empty());
}

}  // namespace game
