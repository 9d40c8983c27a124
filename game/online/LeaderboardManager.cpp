/*
 * Loads the top scores and then the player's own entry, and puts both into the panel's texts. Load
 * sends the first request through the account controller's client; its reply fills the rows
 * through ShowBoard and then sends the second request, whose reply goes to ShowPlayer. The answers
 * stay in entries and playerEntry whether or not the texts exist. A failed request logs a warning
 * and leaves what is shown unchanged.
 */
#include "game/online/LeaderboardManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/online/PlayfabGameController.h"

namespace game {

namespace {
constexpr const char* kTag = "[LeaderboardManager] ";

void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->text = s;
}
// The three row lists may differ in length; an entry past the end of one list is skipped there.
void SetRow(const std::vector<engine::Handle<engine::Text>>& list, size_t i, const std::string& s) {
  if (i < list.size()) SetText(list[i], s);
}
}  // namespace

void LeaderboardManager::Load() {
  PlayfabGameController* account = PlayfabGameController::Instance();
  if (!account) {
    engine::Log::Warning(std::string(kTag) + "no account controller; leaderboard not loaded");
    return;
  }
  // The replies arrive later, when either object may be gone, so the callbacks hold handles and
  // resolve them again instead of keeping raw pointers.
  engine::Handle<LeaderboardManager> self(this);
  engine::Handle<PlayfabGameController> owner(account);
  account->client().GetLeaderboard(
      PlayfabGameController::kScoreStatistic, 0, kTopCount, true, [self, owner](const LeaderboardResult& r) {
        LeaderboardManager* m = self.Get();
        if (!m) return;
        if (!r.ok) {
          engine::Log::Warning(std::string(kTag) + "Failed to retrieve leaderboard: " + r.report);
          return;
        }
        m->ShowBoard(r.entries);
        PlayfabGameController* a = owner.Get();
        if (!a) return;
        a->client().GetLeaderboardAroundPlayer(PlayfabGameController::kScoreStatistic, 1,
                                               [self](const LeaderboardResult& around) {
                                                 LeaderboardManager* m2 = self.Get();
                                                 if (!m2) return;
                                                 if (!around.ok) {
                                                   engine::Log::Warning(std::string(kTag) +
                                                                        "Failed to retrieve player leaderboard data: " +
                                                                        around.report);
                                                   return;
                                                 }
                                                 m2->ShowPlayer(around.entries);
                                               });
      });
}

void LeaderboardManager::ShowBoard(const std::vector<LeaderboardEntry>& board) {
  // Caps the copy at kTopCount: of 12 entries the first 10 are kept, of 3 all 3.
  entries.assign(board.begin(), board.begin() + std::min<size_t>(board.size(), kTopCount));
  loaded = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Positions count from 0, so position 0 is shown as "1.".
    SetRow(rankTexts, i, RankText(entries[i]));
    SetRow(nameTexts, i, entries[i].displayName);
    SetRow(scoreTexts, i, std::to_string(entries[i].statValue));
  }
  if (!nameTexts.empty() && nameTexts[0] && winnerText) winnerText->text = nameTexts[0]->text;
  const bool empty = entries.empty();
  if (engine::GameObject* g = rowsRoot.Get()) g->SetActive(!empty);
  if (engine::GameObject* g = emptyNote.Get()) g->SetActive(empty);
}

void LeaderboardManager::ShowPlayer(const std::vector<LeaderboardEntry>& around) {
  if (around.empty()) {
    playerEntry.reset();
    engine::Log::Info(std::string(kTag) + "Player data not found in the leaderboard");
    return;
  }
  playerEntry = around.front();
  // A score of 0 or less leaves the three player texts as they are, while playerEntry still holds
  // the entry.
  if (playerEntry->statValue > 0) {
    SetText(playerRankText, RankText(*playerEntry));
    SetText(playerNameText, playerEntry->displayName);
    SetText(playerScoreText, std::to_string(playerEntry->statValue));
  }
}

}  // namespace game
