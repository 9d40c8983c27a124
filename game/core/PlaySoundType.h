#pragma once
// What an effect does when the effect channel is already sounding: None lets both overlap on that
// channel, Override cuts what plays, Duplicate plays the new one on a pooled channel of its own.

namespace game {

enum class PlaySoundType { None = 0, Override = 1, Duplicate = 2 };

}  // namespace game
