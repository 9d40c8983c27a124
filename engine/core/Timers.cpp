#include "engine/core/Timers.h"
namespace engine {
TimerManager::TimerManager() = default;
TimerManager::~TimerManager() = default;
void TimerManager::Update(double) {}
void TimerManager::CancelAll() {}
}  // namespace engine
