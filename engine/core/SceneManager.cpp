/*
 * Keeps a table of scene builders and switches between them in two steps. A load call only records
 * the wanted index; ApplyPending later destroys the active scene and runs the new builder. A newer
 * request replaces one still waiting.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, const std::string& name, Builder build) {
  scenes_[buildIndex] = {name, std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    Log::Error("[SceneManager] no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pending_ = buildIndex;
  asyncDelayFrames_ = 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!scenes_.count(buildIndex)) {
    Log::Error("[SceneManager] no scene with build index " + std::to_string(buildIndex));
    // An unknown index yields an operation that is already done, so a caller polling isDone
    // doesn't wait forever.
    op->isDone = true;
    return op;
  }
  pending_ = buildIndex;
  // With a delay of 1, the first ApplyPending only reports progress 0.9 and the second does the
  // load.
  asyncDelayFrames_ = 1;
  pendingOp_ = op;
  return op;
}

int SceneManager::activeSceneIndex() const {
  Engine* e = Engine::Current();
  return e ? e->activeScene : 0;
}

std::string SceneManager::activeSceneName() const {
  auto it = scenes_.find(activeSceneIndex());
  return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneManager::ApplyPending() {
  if (pending_ < 0) return;
  if (asyncDelayFrames_ > 0) {
    --asyncDelayFrames_;
    if (pendingOp_) pendingOp_->progress = 0.9f;
    return;
  }
  int index = pending_;
  // Cleared before the builder runs, so a load requested during the build stays pending for the
  // next call.
  pending_ = -1;
  auto op = std::move(pendingOp_);
  Engine& eng = Engine::Get();
  eng.DestroyScene(eng.activeScene);
  eng.activeScene = index;
  auto it = scenes_.find(index);
  eng.BeginBatch();
  Engine::SafeCall("scene build", nullptr, [&] { it->second.build(); });
  eng.EndBatch();
  ++loadCount_;
  Log::Info("[SceneManager] loaded scene " + std::to_string(index) + " (" + it->second.name + ")");
  if (op) {
    op->progress = 1;
    op->isDone = true;
    if (op->completed) op->completed();
  }
}

}  // namespace engine
