#pragma once
// Fills the leaderboard panel: the top 10 of "PlayerScore" in the authored rows (rows past the last entry
// keep what they show), the winner's name, then the player's own entry. A board with no entry at all
// says so in words instead of showing empty rows.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/SingletonMono.h"
#include "game/online/AccountClient.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LeaderboardManager : public SingletonMono<LeaderboardManager> {
 public:
  static constexpr int kTopCount = 10;

  std::vector<engine::Handle<engine::Text>> rankTexts, nameTexts, scoreTexts;
  engine::Handle<engine::Text> winnerText;
  engine::Handle<engine::Text> playerRankText, playerNameText, playerScoreText;
  engine::Handle<engine::GameObject> rowsRoot;   // optional: hidden while the board is empty
  engine::Handle<engine::GameObject> emptyNote;  // optional: shown while the board is empty

  // The last answers, also without the texts.
  std::vector<LeaderboardEntry> entries;
  std::optional<LeaderboardEntry> playerEntry;
  bool loaded = false;

  static LeaderboardManager* instance() { return Registered(); }
  static std::string RankText(const LeaderboardEntry& e) { return std::to_string(e.position + 1) + "."; }

  void Load();

 private:
  void ShowBoard(const std::vector<LeaderboardEntry>& board);
  void ShowPlayer(const std::vector<LeaderboardEntry>& around);
};

}  // namespace game
