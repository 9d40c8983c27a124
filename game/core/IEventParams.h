#pragma once
// Marker base of every event record that travels on the EventDispatcher.

namespace game {

struct IEventParams {};

}  // namespace game
