#pragma once
// The saved state of the player: three records kept in memory for the whole run and stored as JSON text
// under three preference keys ("PD" player, "SD" settings, "CG" in-game configuration). Every other part
// reads and changes player state through these accessors; only the save operations, the three flag
// setters and the purchases (BuyHeroSkin, BuyPetSkin) write to the store. Besides going to the background
// and exit, the game saves all three records after each level result, purchase and credited reward
// (SaveProgress), so a killed process loses at most what happened since.
//
// A stored text that cannot be read (not JSON, not an object, a field of the wrong type) is logged, kept
// under a backup key of its own ("PD.corrupt.<unixtime>", then ".1", ".2"... so an earlier backup is never
// overwritten), and the record starts afresh as at first start. A row that is not text at all (a number,
// a BLOB) is treated the same way; its backup is a copy of the row as stored. Saving the player record
// also stores the lives clock's latest time ("HeartClock", see LivesClock) in the same transaction.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/data/OtherConfigIngame.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

namespace engine {
class Preferences;
}

namespace game {

class SaverData {
 public:
  static constexpr const char* kPlayerKey = "PD";
  static constexpr const char* kSettingKey = "SD";
  static constexpr const char* kConfigKey = "CG";
  static constexpr int kMaxHeart = 5;
  // The skin shown while the remote switch "remote" is on.
  static constexpr int kRemoteSkin = 12;

  // ---- connection points, set by the services that own them ----
  // The heart writer (re)starts (true) or stops (false) the life-regeneration countdown.
  static inline std::function<void(bool start)> onHeartTimerChange;
  // After a hero or pet purchase: the level-end gift list is brought back in line with what is owned.
  static inline std::function<void()> onGiftListResync;
  // The remote switch "remote" (false while unset).
  static inline std::function<bool()> remoteSwitch;

  // ---- store ----
  // The store written through; nullptr goes back to engine::Preferences::Main().
  static void SetStore(engine::Preferences* store);
  static engine::Preferences& Store();
  // First-start records, the main store, no hooks (tests).
  static void Reset();

  // ---- records ----
  static PlayerData& Player();
  static SettingData& Setting();
  static OtherConfigIngame& Config();

  // ---- loading and saving ----
  // An absent or empty key gives a first-start record; the previous record in memory is replaced.
  static void LoadConfigInGame();
  static void LoadPlayerInfo();
  static void LoadSettingInfo();
  // Configuration, player, settings: the boot order.
  static void LoadAll();
  static bool SaveConfigInGame();
  static bool SavePlayerInfo();
  static bool SaveSettingInfo();
  // The three records in one store transaction: all are written or none.
  static bool SaveAll();
  // SaveAll, named for the save reporter (SaveReport).
  // `extra` keys go into the same transaction (a flag that must never be stored without the records).
  static bool SaveAllAt(const char* moment, std::vector<engine::PrefWrite> extra = {});
  // SaveAll at a moment of progress (a level result, a purchase, a reward); a failure is logged.
  static bool SaveProgress(const char* moment, std::vector<engine::PrefWrite> extra = {});
  // While one lives, progress saves are gathered into a single save at its end, named by the first moment
  // asked for: a gift that buys a skin and moves its track on is stored whole or not at all.
  class OneSave {
   public:
    OneSave();
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;
  };

  // ---- plain accessors ----
  static int Level();
  static void SetLevel(int v);
  static int LevelUnlocked();
  static void SetLevelUnlocked(int v);
  static int IQ();
  static void SetIQ(int v);
  static int NumberTimePlay();
  static void SetNumberTimePlay(int v);
  static int64_t TimeRemainHeart();
  static void SetTimeRemainHeart(int64_t v);
  static int64_t UpdateHeartTime();
  static void SetUpdateHeartTime(int64_t v);
  static float PercentGift();
  static void SetPercentGift(float v);
  static int IndexGift();
  static void SetIndexGift(int v);
  static bool Sound();
  static void SetSound(bool v);
  static bool Music();
  static void SetMusic(bool v);
  static bool Vibrate();
  static void SetVibrate(bool v);
  static bool WasRate();
  static void SetWasRate(bool v);
  static int LastTimeShowPopupRate();
  static void SetLastTimeShowPopupRate(int v);
  static int64_t TimeImmune();
  static void SetTimeImmune(int64_t v);
  static int64_t LastDayPlayGame();
  static void SetLastDayPlayGame(int64_t v);
  static int TimePlayPerDay();
  static void SetTimePlayPerDay(int v);
  static int LevelGetSkin();
  static void SetLevelGetSkin(int v);
  static int StepTutorial();
  static void SetStepTutorial(int v);
  static int64_t LastTimeShowPopupAds();
  static void SetLastTimeShowPopupAds(int64_t v);
  static const std::string& Scenary();
  static void SetScenary(const std::string& v);
  static std::vector<std::string>& GiftSkipID();
  static void SetGiftSkipID(std::vector<std::string> v);
  static std::vector<int>& GiftHaveNotGot();
  static void SetGiftHaveNotGot(std::vector<int> v);

  // ---- accessors with effects ----
  static int Coin();
  // Raises CoinChanged with the difference. Not saved at once.
  static void SetCoin(int v);
  // The maximum while lives are unlimited or immunity time is left; the stored count otherwise.
  static int Heart();
  // Caps, runs the regeneration clock, calls onHeartTimerChange and raises FullHeart.
  static void SetHeart(int v);
  // The three flags save the player record at once, then raise their UI event.
  static bool UnlimitedHeart();
  static void SetUnlimitedHeart(bool v);
  static bool AdsRemove();
  static void SetAdsRemove(bool v);
  static bool DoubleCoin();
  static void SetDoubleCoin(bool v);

  // ---- heroes ----
  static int CurrentHeroSelect();
  static int CurrentSkinHeroSelect();
  static HeroSoftDataInfo* GetHero(int idHero);
  static int GetCurrentSkinHero(int idHero);
  static bool SkinHeroOwned(int idHero, int idSkin);
  static std::optional<std::vector<int>> GetAllSkin(int idHero);
  // The argument is a skin id of hero 0.
  static int WatchAdsHero(int skin);
  static int NumberVideoWatched(int skin);
  // Purchases save the records at once (with whatever price the caller took first).
  static bool BuyHeroSkin(int idHero, int idSkin);
  static bool SetCurrentHeroSkin(int idHero, int idSkin);

  // ---- pets ----
  static int CurrentPetSelect();
  static int CurrentSkinPetSelect();
  static PetSoftData* GetPet(int idPet);
  static int GetCurrentSkinPet(int idPet);
  static bool SkinPetOwned(int idPet, int idSkin);
  static bool BuyPetSkin(int idPet, int idSkin);
  static bool SetCurrentPetSkin(int idPet, int idSkin);

  // ---- rooms ----
  static RoomDecorations& GetRoomData(int idRoom);
  static void ChangeRoomData(int idRoom, int idDecoration, int idSkinDecoration);
  static int WatchAdsRoom(int idRoom, int idDeco, int idSkin);
  static int GetWatchAdsRoom(int idRoom, int idDeco, int idSkin);
  static bool IsLastItemUnlock(int idRoomCheck, int idDecorationCheck);
  static bool IsUnlockLastDecoration();

  // ---- reward skip list ----
  // Appends the id unless present; answers whether it was already there.
  static bool AddNewIDRewardSkip(const std::string& id);
  static std::string HeroRewardId(int idHero, int idSkin);  // "h" + hero + skin
  static std::string PetRewardId(int idPet, int idSkin);    // "p" + pet + skin
};

}  // namespace game
