/*
 * Gives the developer panel's buttons direct access to the saved coins and hearts and to level
 * loading. The level actions go through LevelManager and do nothing when there is no instance.
 */
#include "game/ui/HackMode.h"

#include <charconv>
#include <string>

#include "engine/ui/InputField.h"
#include "game/core/Logs.h"
#include "game/data/Constants.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

void HackMode::AddCoin() { SaverData::SetCoin(SaverData::Coin() + 1000); }

void HackMode::LoadLevel() {
  const std::string typed = input ? input->text : std::string();
  int number = 0;
  auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), number);
  // Parsing stops at the first character that is not part of a number, so the end check rejects
  // "12a"; empty text fails with an error, and 0 or less is refused.
  if (ec != std::errc() || end != typed.data() + typed.size() || number < 1) {
    Logs::LogWarning("[HackMode] not a level number: '" + typed + "'; nothing loaded");
    return;
  }
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Show<IngamePanel>({}, ShowType::DissmissCurrent);
  // Typed numbers start at 1 and level indices at 0, so typing 5 loads index 4.
  if (LevelManager* lm = LevelManager::Instance()) lm->LoadLevel(number - 1, false, false);
}

void HackMode::ReverseLevel() {
  if (LevelManager* lm = LevelManager::Instance()) lm->PreviousLevel();
}

void HackMode::ReloadLevel() {
  if (LevelManager* lm = LevelManager::Instance()) lm->LoadLevel(-1, true, false);
}

void HackMode::NextLevel() {
  if (LevelManager* lm = LevelManager::Instance()) lm->NextLevel();
}

void HackMode::FullHeart() { SaverData::SetHeart(Constants::MaxLives); }

}  // namespace game
