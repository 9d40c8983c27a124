#pragma once
// One popup at a time. A popup that comes up on its own (a welcome, a name request, a new skin, a
// rating request) while another is open waits here and opens, in the order asked, once nothing is open
// any more. Popups the player opens with a press open at once: nothing else is on screen to wait for.
//
// A popup counts as open while its object is shown; popups mark themselves open when they show, so the
// queue sees them however they were opened.
#include <cstddef>
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class PopupQueue {
 public:
  using Opener = std::function<void()>;

  // Runs `open` now when no popup is open (answers true), else keeps it for later.
  static bool Request(Opener open);
  // A popup that has just been shown; `close` (optional) is how the back key closes it when it is on
  // top. Without one the panel manager's back action closes it.
  static void MarkOpen(engine::GameObject* popup, std::function<void()> close = {});
  // Closes the popup on top with its own closer; false when it has none (or nothing is open).
  static bool CloseTop();
  // Whether a marked popup is open (its own object shown, whether or not a parent hides it now).
  static bool Busy();
  // The popup marked most recently that is on screen (the one on top), or nullptr.
  static engine::GameObject* Top();
  // Opens the next waiting popup when nothing is open; once a frame.
  static void Pump();
  static std::size_t Waiting();
  // Forgets every waiting and marked popup (a new run of the game).
  static void Clear();
};

}  // namespace game
