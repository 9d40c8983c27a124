/*
 * Keeps the effects that surround the levels and reacts to two game events and the pointer.
 * OnAwake lays and hides the backgrounds and subscribes; OnDestroy undoes the subscription. A
 * level start compares its block of five with that of the last one and swaps the background when
 * they differ, while a win plays the burst and the clap. Update moves the trail as long as the
 * pointer is held.
 */
#include "game/hazards/EnviromentEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SoundManager.h"
#include "game/hazards/TowerBackground.h"

namespace game {

int EnviromentEffect::FloorDiv(int a, int b) {
  int q = a / b;
  // The quotient is lowered only when there is a remainder and the signs differ: -1 / 5 truncates
  // to 0 and becomes -1, while -5 / 5 stays -1.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

EnviromentEffect* EnviromentEffect::Ensure() {
  if (EnviromentEffect* e = Registered()) return e;
  // Checked before instantiating, so a build without the template gives null, which callers must
  // expect.
  if (!engine::Resources::Exists(kTemplate)) return nullptr;
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate, nullptr);
  return go ? go->GetComponent<EnviromentEffect>() : nullptr;
}

void EnviromentEffect::OnAwake() {
  // Its own stream from the game's seed: the look is repeatable and the level's draws stay as they were.
  picks_.Seed(engine::Random::Main().seed() ^ 0x5eedu);
  if (backgrounds.empty())
    for (engine::Transform* t : transform().children())
      if (t->gameObject()->name().rfind("Background", 0) == 0) backgrounds.emplace_back(t->gameObject());
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    engine::GameObject* b = backgrounds[i].Get();
    if (!b) continue;
    // All the walls are laid now, hidden ones too: the first show of one later adds nothing.
    if (auto* tower = b->GetComponent<TowerBackground>(); tower && !tower->laid()) tower->CreateBackground();
    // With `currentBackground` still at -1 no index matches, so all stay hidden until a level
    // starts.
    b->SetActive(int(i) == currentBackground);
  }
  if (!subscribed_) {
    auto& d = EventDispatcher::Instance();
    d.AddListener<EventKey::EndGame>(this, &EnviromentEffect::OnEndGame);
    d.AddListener<EventKey::StartNewLevel>(this, &EnviromentEffect::OnStartNewLevel);
    subscribed_ = true;
  }
}

void EnviromentEffect::OnDestroy() {
  SingletonFreeAlive<EnviromentEffect>::OnDestroy();
  // The flag is set only after both listeners were added, so they are removed only when they are
  // there.
  if (!subscribed_) return;
  auto& d = EventDispatcher::Instance();
  d.RemoveListener<EventKey::EndGame>(this, &EnviromentEffect::OnEndGame);
  d.RemoveListener<EventKey::StartNewLevel>(this, &EnviromentEffect::OnStartNewLevel);
  subscribed_ = false;
}

void EnviromentEffect::Update() {
  engine::TrailRenderer* t = trail.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!t || !cam || !engine::Input::GetMouseButton(0)) return;
  engine::Vec3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  // Depth is fixed at 0, as the converted point's own z comes from the camera's conversion and not
  // from the level.
  t->transform().SetPosition({w.x, w.y, 0});
  // A new stroke starts where the finger is, not with a streak from where the last one ended.
  if (engine::Input::GetMouseButtonDown(0)) t->Clear();
}

void EnviromentEffect::OnEndGame(const EventKey::EndGame& e) {
  if (!e.isWin) return;
  if (auto* w = win.Get())
    w->Play();
  else
    Logs::LogWarning("Missing particle");
  // Outside the branch above: the clap sounds even when the burst is missing.
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::ClapWin, PlaySoundType::Override);
}

void EnviromentEffect::OnStartNewLevel(const EventKey::StartNewLevel& e) {
  const int old = oldLevel;
  // Stored before the early returns, so the next start is compared with this level even if the
  // background stays. Going from 4 to 5 crosses a block (0 to 1); 5 to 9 does not.
  oldLevel = e.Level;
  if (FloorDiv(old, 5) == FloorDiv(e.Level, 5)) return;
  if (backgrounds.size() < 2) return;
  if (currentBackground >= 0 && currentBackground < int(backgrounds.size()))
    if (auto* b = backgrounds[size_t(currentBackground)].Get()) b->SetActive(false);
  const int n = int(backgrounds.size());
  int next = 0;
  if (currentBackground < 0 || currentBackground >= n) {
    next = picks_.Range(0, n);
  } else {
    // Any other one, each as likely.
    next = picks_.Range(0, n - 1);
    // Closes the gap left by the current one: with four backgrounds and 1 showing, a draw of 0, 1
    // or 2 becomes 0, 2 or 3.
    if (next >= currentBackground) ++next;
  }
  currentBackground = next;
  if (auto* b = backgrounds[size_t(next)].Get()) b->SetActive(true);
}

}  // namespace game
