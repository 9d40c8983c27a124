#pragma once
// Levels played in the real level scene, with helpers that find the feedback effects a level has out
// (pooled instances in use, by template) and the layered sounds it is playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Pool.h"
#include "game/core/SoundManager.h"
#include "game/presentation/FeedbackFx.h"
#include "support/LevelHarness.h"

namespace feedback_test {

// Pooled instances of a template now in use anywhere under `root`.
inline std::vector<engine::GameObject*> EffectsOut(engine::GameObject* root, const std::string& templatePath) {
  std::vector<engine::GameObject*> out;
  if (!root) return out;
  for (engine::PooledObject* p : root->GetComponentsInChildren<engine::PooledObject>())
    if (p->templatePath == templatePath && !p->inPool && p->gameObject()->activeInHierarchy()) out.push_back(p->gameObject());
  return out;
}

// Effect channels of the sound manager lent out from its pool right now.
inline int LayeredSounds() {
  game::SoundManager* sm = game::SoundManager::Instance();
  if (!sm) return 0;
  int n = 0;
  for (engine::Transform* t : sm->transform().children())
    if (t->gameObject()->name() == "SoundEffect (pooled)" && t->gameObject()->activeSelf()) ++n;
  return n;
}

// Every test starts with the effects on and leaves them on.
class FeedbackSwitch : public ::testing::Test {
 protected:
  void SetUp() override { game::FeedbackFx::enabled = true; }
  void TearDown() override { game::FeedbackFx::enabled = true; }
};

}  // namespace feedback_test
