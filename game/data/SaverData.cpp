/*
 * Keeps the three player records in one static state and moves them between memory and the
 * preference store. Loading replaces a record in memory, sets an unreadable row aside under a
 * backup key, then has lives and immunity brought into range. Setters change memory, some also
 * raising an event or calling a hook, and a save turns the records as they stand into JSON.
 * Progress saves go through SaveAllAt into one batch, or wait while a OneSave is open. Load before
 * the first save: until then memory holds first-start records, and saving would put them over the
 * stored ones.
 */
#include "game/data/SaverData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Constants.h"
#include "game/data/LivesClock.h"
#include "game/data/StoredRanges.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaveReport.h"

namespace game {

namespace {

// Each record begins as a first-start one, so accessors give usable values even before a load. A
// null store stands for the main preferences. The three oneSave fields belong together: depth
// counts the open OneSave guards, and moment and extra gather what SaveProgress was asked for
// meanwhile.
struct State {
  PlayerData player = PlayerData::FirstStart();
  SettingData setting = SettingData::FirstStart();
  OtherConfigIngame config = OtherConfigIngame::FirstStart();
  engine::Preferences* store = nullptr;
  int oneSaveDepth = 0;
  std::string oneSaveMoment;  // the first moment asked for inside a OneSave; empty while none was
  std::vector<engine::PrefWrite> oneSaveExtra;
};

// Built on first use, so code running during static initialisation can already call in. Reset
// assigns over this same object, which keeps references from Player(), Setting() and Config()
// pointing at the live records.
State& S() {
  static State state;
  return state;
}

// A backup name no earlier backup holds.
std::string CorruptName(const std::string& key) {
  engine::Preferences& store = SaverData::Store();
  const std::string base = key + ".corrupt." + std::to_string(engine::Device::UnixTimeSeconds());
  std::string name = base;
  // The time has a resolution of one second, so two backups of a key can meet on the same base
  // name. The number is put after the base, not after the last name tried: base, base.1, base.2,
  // until a name is free.
  for (int n = 1; store.KindOf(name) != engine::Preferences::Held::None; ++n) name = base + "." + std::to_string(n);
  return name;
}

// Keeps an unreadable text under a key of its own; answers that key (empty when it could not be kept).
std::string KeepCorrupt(const std::string& key, const std::string& text) {
  const std::string name = CorruptName(key);
  return SaverData::Store().SetString(name, text) ? name : std::string();
}

// The same for a row that is not text at all (a number, a BLOB): copied as stored, bytes untouched.
std::string KeepCorruptRaw(const std::string& key) {
  const std::string name = CorruptName(key);
  return SaverData::Store().CopyRaw(key, name) ? name : std::string();
}

// An empty backup name means the copy was refused. Loading goes on with a new record either way;
// only the logged text differs.
void LogKept(const char* key, const std::string& what, const std::string& backup) {
  if (backup.empty())
    engine::Log::Error(std::string("[SaverData] stored record \"") + key + "\" is " + what +
                       " and could not be kept aside; starting from a new record");
  else
    engine::Log::Error(std::string("[SaverData] stored record \"") + key + "\" is " + what + "; kept it as \"" +
                       backup + "\" and started from a new record");
}

// Tells four cases apart: a row that is not text, an absent or empty text, a text that parses, and
// one that does not. Only the first and last are logged and backed up. The row under the key
// itself is not rewritten here, so the next save of the record replaces it and the backup is what
// remains of the old content.
template <class Record>
void LoadRecord(const char* key, Record& out) {
  engine::Preferences& store = SaverData::Store();
  const engine::Preferences::Held held = store.KindOf(key);
  // Decided before the text is read, so that a number or BLOB is copied raw and does not pass
  // through a string.
  if (held != engine::Preferences::Held::None && held != engine::Preferences::Held::String) {
    LogKept(key,
            held == engine::Preferences::Held::Other ? "unreadable (stored as a BLOB or NULL, not text)"
                                                     : "unreadable (stored as a number, not text)",
            KeepCorruptRaw(key));
    out = Record::FirstStart();
    return;
  }
  const std::string text = store.GetString(key, "");
  if (text.empty()) {
    out = Record::FirstStart();
    return;
  }
  // Parsed into a local record, so a text that fails halfway leaves no partly read fields in
  // `out`.
  Record read;
  std::string error;
  if (Record::Parse(text, read, &error)) {
    out = std::move(read);
    return;
  }
  LogKept(key, "unreadable (" + error + ")", KeepCorrupt(key, text));
  out = Record::FirstStart();
}

// Serves the configuration and settings records, with the key doubling as the reported moment. The
// player record has its own path in SavePlayerInfo because the lives clock must go with it.
bool SaveRecord(const char* key, const std::string& json) {
  const long n = SaveReport::Begin(key, {{key, json}});
  const bool ok = SaverData::Store().SetString(key, json);
  SaveReport::End(n, ok);
  return ok;
}

EventDispatcher& Events() { return EventDispatcher::Instance(); }

}  // namespace

// ---- store ----
void SaverData::SetStore(engine::Preferences* store) { S().store = store; }

// Looked up on each call, so SetStore takes effect at once for loads and saves alike. The pointer
// is not owned here: a store that was set must outlive its use or be replaced with nullptr first.
engine::Preferences& SaverData::Store() { return S().store ? *S().store : engine::Preferences::Main(); }

// Memory only; stored rows stay as they are. The lives clock needs its own reset because loads
// only ever raise it, so a time left from before would outlast the new records.
void SaverData::Reset() {
  S() = State{};
  LivesClock::Reset();
  onHeartTimerChange = nullptr;
  onGiftListResync = nullptr;
  remoteSwitch = nullptr;
}

PlayerData& SaverData::Player() { return S().player; }
SettingData& SaverData::Setting() { return S().setting; }
OtherConfigIngame& SaverData::Config() { return S().config; }

// ---- loading and saving ----
void SaverData::LoadConfigInGame() {
  LoadRecord(kConfigKey, S().config);
  StoredRanges::CheckImmunity(S().config);
}

void SaverData::LoadPlayerInfo() {
  // Any correction made by the checks below stays in memory and reaches the store with the next
  // save of the player record.
  LoadRecord(kPlayerKey, S().player);
  // After the record is in place: the life interval depends on its pet.
  StoredRanges::CheckLives(S().player, Constants::TimePerHeartAfterEffect(), engine::Device::UnixTimeSeconds());
  // A reload (return from the background) never moves the lives clock back.
  LivesClock::Raise(S().player.updateHeartTime);
  // The record's stamp is -1 while lives are full and then says nothing about time, so the
  // separately stored clock is applied too. With a stamp of -1 and a stored clock of 1700000000,
  // the clock ends at 1700000000 or later. An absent key reads as 0.
  LivesClock::Raise(Store().GetInt64(LivesClock::kKey, 0));
}
void SaverData::LoadSettingInfo() { LoadRecord(kSettingKey, S().setting); }

void SaverData::LoadAll() {
  LoadConfigInGame();
  LoadPlayerInfo();
  LoadSettingInfo();
}

bool SaverData::SaveConfigInGame() { return SaveRecord(kConfigKey, S().config.ToJsonText()); }
namespace {
// The lives clock's latest time travels with the player record it belongs to.
void AddLivesClock(std::vector<engine::PrefWrite>& writes) {
  // While the clock has no time yet the key is left out of the batch, so a value already stored is
  // not overwritten with 0.
  if (LivesClock::Latest() > 0) writes.push_back(engine::PrefWrite::Int(LivesClock::kKey, LivesClock::Latest()));
}
}  // namespace

// Writes at once even inside a OneSave, since only SaveProgress looks at the depth. The report is
// begun before the JSON is moved into the batch, because after the move `player` no longer holds
// the text.
bool SaverData::SavePlayerInfo() {
  std::string player = S().player.ToJsonText();
  const long n = SaveReport::Begin(kPlayerKey, {{kPlayerKey, player}});
  std::vector<engine::PrefWrite> writes{engine::PrefWrite::String(kPlayerKey, std::move(player))};
  AddLivesClock(writes);
  const bool ok = Store().WriteBatch(writes);
  SaveReport::End(n, ok);
  return ok;
}
bool SaverData::SaveSettingInfo() { return SaveRecord(kSettingKey, S().setting.ToJsonText()); }

bool SaverData::SaveAll() { return SaveAllAt("all"); }

// All three texts are made first, then reported, then moved into the batch; reporting later would
// announce emptied strings. The result is that of the whole batch, `extra` included.
bool SaverData::SaveAllAt(const char* moment, std::vector<engine::PrefWrite> extra) {
  std::string player = S().player.ToJsonText(), config = S().config.ToJsonText(),
              setting = S().setting.ToJsonText();
  long n = 0;
  // Building the list copies all three texts, so it is skipped when nobody listens. `n` then stays
  // 0, the number End takes for a disabled report.
  if (SaveReport::Enabled())
    n = SaveReport::Begin(moment, {{kPlayerKey, player}, {kConfigKey, config}, {kSettingKey, setting}});
  std::vector<engine::PrefWrite> writes{
      engine::PrefWrite::String(kPlayerKey, std::move(player)),
      engine::PrefWrite::String(kConfigKey, std::move(config)),
      engine::PrefWrite::String(kSettingKey, std::move(setting)),
  };
  AddLivesClock(writes);
  for (engine::PrefWrite& w : extra) writes.push_back(std::move(w));
  const bool ok = Store().WriteBatch(writes);
  SaveReport::End(n, ok);
  return ok;
}

// Guards may nest, as when a function holding one calls another that opens its own; the depth
// makes them act as one.
SaverData::OneSave::OneSave() { ++S().oneSaveDepth; }

SaverData::OneSave::~OneSave() {
  State& st = S();
  // With two guards open, the inner end takes the depth from 2 to 1 and returns; the outer takes
  // it to 0 and saves. An empty moment means no progress save was asked for, so nothing is
  // written.
  if (--st.oneSaveDepth > 0 || st.oneSaveMoment.empty()) return;
  // Moment and extra writes are taken out of the state before saving, so the next OneSave starts
  // empty. The depth is already 0 here, which is what lets SaveProgress write instead of gathering
  // again.
  const std::string moment = std::move(st.oneSaveMoment);
  st.oneSaveMoment.clear();
  SaveProgress(moment.c_str(), std::exchange(st.oneSaveExtra, {}));
}

// Inside a OneSave, true means only that the request was noted: the write comes when the outermost
// guard ends, and a failure then shows in the log, not in this answer. Later moments do not
// replace the first, but their extra writes are all kept, in the order they came.
bool SaverData::SaveProgress(const char* moment, std::vector<engine::PrefWrite> extra) {
  if (State& st = S(); st.oneSaveDepth > 0) {
    if (st.oneSaveMoment.empty()) st.oneSaveMoment = moment;
    for (engine::PrefWrite& w : extra) st.oneSaveExtra.push_back(std::move(w));
    return true;
  }
  if (SaveAllAt(moment, std::move(extra))) return true;
  engine::Log::Error(std::string("[SaverData] the records could not be saved after ") + moment +
                     "; they stay in memory for the next save");
  return false;
}

// ---- plain accessors ----
int SaverData::Level() { return S().player.level; }
// The plain setters below change memory only. They check no range, raise no event and ask for no
// save, so the caller must see to saving.
void SaverData::SetLevel(int v) { S().player.level = v; }
int SaverData::LevelUnlocked() { return S().player.levelUnlocked; }
void SaverData::SetLevelUnlocked(int v) { S().player.levelUnlocked = v; }
int SaverData::IQ() { return S().player.iq; }
void SaverData::SetIQ(int v) { S().player.iq = v; }
int SaverData::NumberTimePlay() { return S().player.nr; }
void SaverData::SetNumberTimePlay(int v) { S().player.nr = v; }
int64_t SaverData::TimeRemainHeart() { return S().player.reh; }
void SaverData::SetTimeRemainHeart(int64_t v) { S().player.reh = v; }
int64_t SaverData::UpdateHeartTime() { return S().player.updateHeartTime; }
// Sets the stamp alone, without the countdown hook or the capping that SetHeart brings; -1 stands
// for no countdown running.
void SaverData::SetUpdateHeartTime(int64_t v) { S().player.updateHeartTime = v; }
float SaverData::PercentGift() { return S().player.pg; }
void SaverData::SetPercentGift(float v) { S().player.pg = v; }
int SaverData::IndexGift() { return S().player.ig; }
void SaverData::SetIndexGift(int v) { S().player.ig = v; }
bool SaverData::Sound() { return S().setting.sound; }
void SaverData::SetSound(bool v) { S().setting.sound = v; }
bool SaverData::Music() { return S().setting.music; }
void SaverData::SetMusic(bool v) { S().setting.music = v; }
bool SaverData::Vibrate() { return S().setting.vibrate; }
void SaverData::SetVibrate(bool v) { S().setting.vibrate = v; }
bool SaverData::WasRate() { return S().config.wrt; }
void SaverData::SetWasRate(bool v) { S().config.wrt = v; }
int SaverData::LastTimeShowPopupRate() { return S().config.lts; }
void SaverData::SetLastTimeShowPopupRate(int v) { S().config.lts = v; }
int64_t SaverData::TimeImmune() { return S().config.thi; }
void SaverData::SetTimeImmune(int64_t v) { S().config.thi = v; }
int64_t SaverData::LastDayPlayGame() { return S().config.ldpg; }
void SaverData::SetLastDayPlayGame(int64_t v) { S().config.ldpg = v; }
int SaverData::TimePlayPerDay() { return S().config.tpd; }
void SaverData::SetTimePlayPerDay(int v) { S().config.tpd = v; }
int SaverData::LevelGetSkin() { return S().config.lgs; }
void SaverData::SetLevelGetSkin(int v) { S().config.lgs = v; }
int SaverData::StepTutorial() { return S().config.st; }
void SaverData::SetStepTutorial(int v) { S().config.st = v; }
int64_t SaverData::LastTimeShowPopupAds() { return S().config.ltspa; }
void SaverData::SetLastTimeShowPopupAds(int64_t v) { S().config.ltspa = v; }
const std::string& SaverData::Scenary() { return S().config.scen; }
void SaverData::SetScenary(const std::string& v) { S().config.scen = v; }
// The reference leads into the configuration record itself, so editing the list edits what the
// next save stores. The same holds for GiftHaveNotGot.
std::vector<std::string>& SaverData::GiftSkipID() { return S().config.gsi; }
void SaverData::SetGiftSkipID(std::vector<std::string> v) { S().config.gsi = std::move(v); }
std::vector<int>& SaverData::GiftHaveNotGot() { return S().config.gdg; }
void SaverData::SetGiftHaveNotGot(std::vector<int> v) { S().config.gdg = std::move(v); }

// ---- accessors with effects ----
int SaverData::Coin() { return S().player.coin; }

// The new amount is in place before the event goes out, so a listener that asks Coin() sees it.
// Going from 100 to 70 raises the event with -30.
void SaverData::SetCoin(int v) {
  const int old = S().player.coin;
  S().player.coin = v;
  Events().Dispatch(EventKey::CoinChanged(v - old));
}

// The stored count is left alone while 5 is shown, so it comes back into view when the unlimited
// flag or the immunity ends.
int SaverData::Heart() {
  const PlayerData& p = S().player;
  if (p.uh || S().config.thi > 0) return kMaxHeart;
  return p.heart;
}

void SaverData::SetHeart(int v) {
  PlayerData& p = S().player;
  const bool unlimited = p.uh || S().config.thi > 0;
  const int capped = unlimited ? kMaxHeart : std::min(kMaxHeart, v);
  // Stamped only when no countdown runs. Going from 5 lives to 4 starts the clock; going on to 3
  // keeps the earlier stamp, so the time already waited is not lost. Reaching 5 again clears it to
  // -1.
  if (p.updateHeartTime == -1 && capped < kMaxHeart) p.updateHeartTime = LivesClock::Now();
  if (capped >= kMaxHeart) p.updateHeartTime = -1;
  p.heart = v < 1 ? 0 : capped;
  if (onHeartTimerChange) onHeartTimerChange(p.heart < kMaxHeart);
  Events().Dispatch(EventKey::FullHeart(p.heart));
}

bool SaverData::UnlimitedHeart() { return S().player.uh; }

// Saved before the event, so listeners run after the write was tried. The outcome of the save is
// not passed on; the flag stays set in memory either way. The two flags below work alike.
void SaverData::SetUnlimitedHeart(bool v) {
  S().player.uh = v;
  SavePlayerInfo();
  Events().Dispatch<EventKey::UpdateUIHeart>();
}

bool SaverData::AdsRemove() { return S().player.ra; }

void SaverData::SetAdsRemove(bool v) {
  S().player.ra = v;
  SavePlayerInfo();
  Events().Dispatch<EventKey::UpdateUIRemoveAds>();
}

bool SaverData::DoubleCoin() { return S().player.dc; }

void SaverData::SetDoubleCoin(bool v) {
  S().player.dc = v;
  SavePlayerInfo();
  Events().Dispatch<EventKey::UpdateUIDoubleCoin>();
}

// ---- heroes ----
int SaverData::CurrentHeroSelect() { return S().player.hr.CurrentHeroSelect(); }

// The remote skin only covers the answer: the selection in the record is untouched and
// GetCurrentSkinHero still gives it. The hook is tested first because calling an empty
// std::function throws.
int SaverData::CurrentSkinHeroSelect() {
  if (remoteSwitch && remoteSwitch()) return kRemoteSkin;
  return S().player.hr.CurrentSkinHeroSelect();
}

HeroSoftDataInfo* SaverData::GetHero(int idHero) { return S().player.hr.GetHero(idHero); }
int SaverData::GetCurrentSkinHero(int idHero) { return S().player.hr.GetCurrentSkinHero(idHero); }
bool SaverData::SkinHeroOwned(int idHero, int idSkin) { return S().player.hr.SkinOwned(idHero, idSkin); }
std::optional<std::vector<int>> SaverData::GetAllSkin(int idHero) { return S().player.hr.GetAllSkin(idHero); }
int SaverData::WatchAdsHero(int skin) { return S().player.hr.AddTimeWatch(skin); }
int SaverData::NumberVideoWatched(int skin) { return S().player.hr.GetTimeWatch(skin); }

// The skip list and the gift hook come before the save, so that what they change in the records is
// stored with the skin. The answer tells whether the skin was added, not whether the save
// succeeded. Pets follow the same order.
bool SaverData::BuyHeroSkin(int idHero, int idSkin) {
  const bool added = S().player.hr.BuySkin(idHero, idSkin);
  AddNewIDRewardSkip(HeroRewardId(idHero, idSkin));
  if (onGiftListResync) onGiftListResync();
  SaveProgress("purchase");
  return added;
}

// The event is raised whether or not the selection was accepted, and no save is asked for.
bool SaverData::SetCurrentHeroSkin(int idHero, int idSkin) {
  const bool selected = S().player.hr.SetCurrentSkin(idHero, idSkin);
  Events().Dispatch<EventKey::ChangeSkinHero>();
  return selected;
}

// ---- pets ----
int SaverData::CurrentPetSelect() { return S().player.pt.CurrentPetSelect(); }
int SaverData::CurrentSkinPetSelect() { return S().player.pt.CurrentSkinPetSelect(); }
PetSoftData* SaverData::GetPet(int idPet) { return S().player.pt.GetPet(idPet); }
int SaverData::GetCurrentSkinPet(int idPet) { return S().player.pt.GetCurrentSkinPet(idPet); }
bool SaverData::SkinPetOwned(int idPet, int idSkin) { return S().player.pt.SkinOwned(idPet, idSkin); }

bool SaverData::BuyPetSkin(int idPet, int idSkin) {
  const bool added = S().player.pt.BuySkin(idPet, idSkin);
  AddNewIDRewardSkip(PetRewardId(idPet, idSkin));
  if (onGiftListResync) onGiftListResync();
  SaveProgress("purchase");
  return added;
}

bool SaverData::SetCurrentPetSkin(int idPet, int idSkin) {
  const bool selected = S().player.pt.SetCurrentSkin(idPet, idSkin);
  Events().Dispatch<EventKey::ChangeSkinPet>();
  return selected;
}

// ---- rooms ----
RoomDecorations& SaverData::GetRoomData(int idRoom) { return S().player.rs.GetRoomData(idRoom); }

// Listeners are told after the record has changed. Saving is left to the caller.
void SaverData::ChangeRoomData(int idRoom, int idDecoration, int idSkinDecoration) {
  S().player.rs.ChangeRoomData(idRoom, idDecoration, idSkinDecoration);
  Events().Dispatch(EventKey::UpdateDecoration(idRoom, idDecoration, idSkinDecoration));
}

int SaverData::WatchAdsRoom(int idRoom, int idDeco, int idSkin) {
  return S().player.rs.WatchAdsRoom(idRoom, idDeco, idSkin);
}

int SaverData::GetWatchAdsRoom(int idRoom, int idDeco, int idSkin) {
  return S().player.rs.GetWatchAdsRoom(idRoom, idDeco, idSkin);
}

bool SaverData::IsLastItemUnlock(int idRoomCheck, int idDecorationCheck) {
  return RoomsSoftData::IsLastItemUnlock(idRoomCheck, idDecorationCheck, S().player.levelUnlocked);
}

// Asks the room catalogue first, when one is registered: once the unlock level of the last room is
// reached the answer is true. Without a catalogue, or with one holding no rooms, the player's room
// record decides alone.
bool SaverData::IsUnlockLastDecoration() {
  const int unlocked = S().player.levelUnlocked;
  // Past the last room there is no new slot to point at.
  if (ResourcesControlData* registry = ResourcesControlData::Registered()) {
    const int rooms = registry->RoomData().GetNumberRoom();
    if (rooms > 0 && RoomsDecorationData::RoomUnlockLevel(rooms) <= unlocked) return true;
  }
  return S().player.rs.IsUnlockLastDecoration(unlocked);
}

// ---- reward skip list ----
bool SaverData::AddNewIDRewardSkip(const std::string& id) {
  auto& list = S().config.gsi;
  if (std::find(list.begin(), list.end(), id) != list.end()) return true;
  list.push_back(id);
  return false;
}

std::string SaverData::HeroRewardId(int idHero, int idSkin) {
  return "h" + std::to_string(idHero) + std::to_string(idSkin);
}

std::string SaverData::PetRewardId(int idPet, int idSkin) {
  return "p" + std::to_string(idPet) + std::to_string(idSkin);
}

}  // namespace game
