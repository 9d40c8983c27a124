/*
 * Runs a callback and then an optional second one inside a single scheduled job, which fixes their
 * order.
 */
#include "game/core/Callback.h"

#include "game/core/Excutor.h"

namespace game {

void Callback::CallSchedule(std::function<void()> callback, float delayTime, std::function<void()> finish) {
  if (!callback) return;
  Excutor::Schedule(
      [callback = std::move(callback), finish = std::move(finish)] {
        // If this throws, finish is not called.
        callback();
        if (finish) finish();
      },
      delayTime, true);
}

}  // namespace game
