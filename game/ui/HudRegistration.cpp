// Authored fields of the in-level bar, its decorations and the level cameras.
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HeroCamera.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameProcess.h"
#include "game/ui/IngameTopPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/Rotate.h"
#include "game/ui/TestText.h"
#include "game/ui/UpAndDown.h"

namespace game {

// Each entry pairs a name with a member pointer, so renaming the member alone leaves the
// registered name unchanged. The subscribed flag stays out because Awake and OnDestroy set it at
// run time.
PT_REGISTER_COMPONENT(IngamePanel, [](auto& f) {
  f.Field("physicBackEnable", &IngamePanel::physicBackEnable);
  f.Field("topPanel", &IngamePanel::topPanel);
  f.Field("bottomPanel", &IngamePanel::bottomPanel);
  f.Field("replayButton", &IngamePanel::replayButton);
  f.Field("homeButton", &IngamePanel::homeButton);
});

PT_REGISTER_COMPONENT(IngameTopPanel, [](auto& f) {
  f.Field("topbar", &IngameTopPanel::topbar);
  // The order of this list matters: LoadTopBar pairs slot i with stage i of the block, so the
  // first entry has to be the first stage.
  f.Field("process", &IngameTopPanel::process);
  f.Field("txtLevel", &IngameTopPanel::txtLevel);
  f.Field("replayButton", &IngameTopPanel::replayButton);
  f.Field("homeButton", &IngameTopPanel::homeButton);
});

// ownBorder and noted are left out, since NoteOwnBorder takes the plain border from the sprite
// that imgBorder holds at first use.
PT_REGISTER_COMPONENT(IngameProcess, [](auto& f) {
  f.Field("imgBorder", &IngameProcess::imgBorder);
  f.Field("imgTarget", &IngameProcess::imgTarget);
  f.Field("process", &IngameProcess::process);
  f.Field("circle", &IngameProcess::circle);
  f.Field("currentLevel", &IngameProcess::currentLevel);
  f.Field("Tick", &IngameProcess::Tick);
  // May stay empty: SetBorder then keeps the slot's own border on reached stages too.
  f.Field("finishBorder", &IngameProcess::finishBorder);
});

// size is not listed, because Start copies it from the RectTransform of blackImg.
PT_REGISTER_COMPONENT(IngameBottomPanel, [](auto& f) {
  f.Field("btnSkip", &IngameBottomPanel::btnSkip);
  f.Field("blackImg", &IngameBottomPanel::blackImg);
});

PT_REGISTER_COMPONENT(Rotate);

PT_REGISTER_COMPONENT(UpAndDown, [](auto& f) { f.Field("forUI", &UpAndDown::forUI); });

PT_REGISTER_COMPONENT(TestText, [](auto& f) {
  f.Field("text", &TestText::text);
  f.Field("t", &TestText::t);
});

PT_REGISTER_COMPONENT(HeroCamera, [](auto& f) {
  f.Field("horizonSize", &HeroCamera::horizonSize);
  f.Field("defaultPos", &HeroCamera::defaultPos);
  f.Field("defaultCamera", &HeroCamera::defaultCamera);
  f.Field("effectCamera", &HeroCamera::effectCamera);
  f.Field("storyCamera", &HeroCamera::storyCamera);
  f.Field("panel", &HeroCamera::panel);
});

}  // namespace game
