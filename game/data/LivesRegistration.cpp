// The long-lived services of lives and reminders, so templates and scenes may carry them.
#include "engine/core/Reflection.h"
#include "game/data/CountDownManager.h"
#include "game/data/NotificationService.h"

namespace game {

PT_REGISTER_COMPONENT(CountDownManager);
PT_REGISTER_COMPONENT(NotificationService);

}  // namespace game
