#pragma once
// The last event the controller saw for one kind of advertisement.
namespace game {

enum class eEventResult {
  none = 0,
  failed = 1,
  loaded = 2,
  closed = 3,
  failedToLoad = 4,
  failedToShow = 5,
  rewarded = 6,
  opening = 7,
  requested = 8,
};

}  // namespace game
