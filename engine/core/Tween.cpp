#include "engine/core/Tween.h"
namespace engine {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::KillAll() {}
}  // namespace engine
