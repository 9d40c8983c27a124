#pragma once
// Scenes by build index. A scene is built by a function the game registers; loading one destroys every
// object of the active scene except those kept across loads. Loads take effect at the end of the frame;
// an asynchronous load completes on a later frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AsyncOperation {
 public:
  bool isDone = false;
  float progress = 0;
  std::function<void()> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  void Register(int buildIndex, const std::string& name, Builder build);
  bool IsRegistered(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  int activeSceneIndex() const;
  std::string activeSceneName() const;
  // Loads this frame's requested scene now (the engine calls it at the end of the frame).
  void ApplyPending();
  bool HasPending() const { return pending_ >= 0; }
  // Number of scene loads completed (tests).
  int loadCount() const { return loadCount_; }

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  std::map<int, Entry> scenes_;
  int pending_ = -1;
  int asyncDelayFrames_ = 0;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int loadCount_ = 0;
};

}  // namespace engine
