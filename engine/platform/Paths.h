#pragma once
// Where the player's files live on this machine.
#include <string>

namespace engine {

// $XDG_DATA_HOME/pintower, else ~/.local/share/pintower; created when missing. When neither can be
// used, a folder under the temp dir (logged, since its content may not survive a reboot).
std::string DefaultDataDir();

}  // namespace engine
