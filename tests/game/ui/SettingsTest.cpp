// The settings popup and the rating popup, driven by pointer from the home: the switches, the language
// and text size (live and across a restart), closing through the panel stack, the star picker and the
// store link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/net/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/data/AnalyticsSink.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/promo/VellGames.h"
#include "game/level/PullBar.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/LanguageSetting.h"
#include "game/ui/NormalLifeShower.h"
#include "game/ui/RateMe.h"
#include "game/ui/RateMeStar.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/ShopPanel.h"
#include "MenuFixture.h"

namespace {

using game::LanguageSetting;
using game::RateMe;
using game::SaverData;
using game::SettingPopup;

// Creates the folder on first use, since a screenshot needs it to exist; later calls find it there
// and change nothing.
std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/settings";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

// An empty handle counts as not visible, and so does an object that is active itself but sits
// under an inactive parent.
bool Visible(const engine::Handle<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

// Every address the game asks the browser for, none opened.
class BrowserRecorder {
 public:
  // The hook captures this object's address, so the recorder has to stay where it was built for as
  // long as it is installed.
  BrowserRecorder() {
    previous_ = engine::Browser::SetOpenHook([this](const std::string& url) {
      opened.push_back(url);
      // Returning true reports the address as opened, so the calling code carries on as it would
      // after a real browser launch.
      return true;
    });
  }
  // Puts back the hook that was there before, so recorders may be nested as long as they end in
  // reverse order.
  ~BrowserRecorder() { engine::Browser::SetOpenHook(std::move(previous_)); }
  std::vector<std::string> opened;

 private:
  engine::Browser::Hook previous_;
};

// Collects the names of the analytics events while it lives. It installs itself as the sink on
// construction and leaves no sink behind on destruction, so only one can be in use at a time.
class EventRecorder : public game::AnalyticsSink {
 public:
  EventRecorder() { game::Tracking::SetSink(this); }
  ~EventRecorder() override { game::Tracking::SetSink(nullptr); }
  void LogEvent(const std::string& name, const game::AnalyticsParameters&) override { names.push_back(name); }
  // The sink receives other events as well, so the rating tests compare only the names that begin
  // with "rate_". Searching backwards from position 0 can match only at the start of the string.
  std::vector<std::string> RateEvents() const {
    std::vector<std::string> out;
    for (auto& n : names)
      if (n.rfind("rate_", 0) == 0) out.push_back(n);
    return out;
  }
  std::vector<std::string> names;
};

class Settings : public uitest::MenuTest {
 protected:
  // Opens the popup the way a player does and returns it once its opening animation has had time
  // to finish. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value; callers check the pointer themselves.
  SettingPopup* Open() {
    EXPECT_TRUE(home()->settingButton->gameObject()->activeInHierarchy()) << "the home shows its settings button";
    Tap(home()->settingButton);
    h.Seconds(0.4);  // popped in
    return ui()->GetPanel<SettingPopup>();
  }
};

TEST_F(Settings, ClosingGoesThroughTheStackSoTheNextPanelClosingDoesNotBringItBack) {
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(ui()->Front(), s);
  EXPECT_TRUE(home()->gameObject()->activeSelf()) << "opened over the home";
  Tap(s->closeButton);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(ui()->Front(), home());
  // Being hidden is not enough: a popup still on the stack could be shown again when a later panel
  // closes, which is what the coin shop step below tries out.
  EXPECT_FALSE(ui()->Activing(s));

  // The coin shop over the home, then closed: the home comes back, not the settings.
  ui()->ShowShop();
  auto* shop = ui()->GetPanel<game::CoinShopPanel>();
  ASSERT_NE(shop, nullptr);
  h.Seconds(0.4);
  Tap(shop->btnBackButton);
  h.Seconds(0.3);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(ui()->Front(), home());

  // The back key closes it the same way.
  Open();
  // The same pointer is checked after the second opening, so the test counts on the manager
  // reusing one popup object.
  ui()->BackKey();
  h.Frames(2);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(ui()->Front(), home());
  EXPECT_TRUE(home()->gameObject()->activeSelf());
}

TEST_F(Settings, TheSwitchesFlipTheirSettingAndShowIt) {
  game::SoundManager* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  // Each row ties a button and its two pictures, as member pointers, to a function that reads the
  // setting from its owner. The popup's display is thus compared with the stored state and not
  // with itself.
  struct Case {
    const char* name;
    engine::Handle<game::RippleButton> SettingPopup::*button;
    engine::Handle<engine::GameObject> SettingPopup::*on;
    engine::Handle<engine::GameObject> SettingPopup::*off;
    std::function<bool()> state;
  } cases[] = {
      {"sound", &SettingPopup::soundButton, &SettingPopup::soundOn, &SettingPopup::soundOff,
       [sound] { return sound->SoundEffectEnable(); }},
      {"music", &SettingPopup::musicButton, &SettingPopup::musicOn, &SettingPopup::musicOff,
       [sound] { return sound->BackgroundMusicEnable(); }},
      {"vibration", &SettingPopup::vibrateButton, &SettingPopup::vibrateOn, &SettingPopup::vibrateOff,
       [] { return SaverData::Vibrate(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting value is read, not assumed, so the case works from either state. The second tap
    // returns the setting to it and shows that the switch goes both ways.
    const bool before = c.state();
    EXPECT_EQ(Visible(s->*c.on), before);
    EXPECT_EQ(Visible(s->*c.off), !before);
    Tap(s->*c.button);
    EXPECT_EQ(c.state(), !before);
    EXPECT_EQ(Visible(s->*c.on), !before);
    EXPECT_EQ(Visible(s->*c.off), before);
    Tap(s->*c.button);
    EXPECT_EQ(c.state(), before);
  }
  // Reopened, it reads the settings again.
  Tap(s->vibrateButton);
  // Read after the tap, so this is the flipped value; the reopened popup has to show it rather
  // than its state from the first opening.
  const bool vibrate = SaverData::Vibrate();
  Tap(s->closeButton);
  Open();
  EXPECT_EQ(Visible(s->vibrateOn), vibrate);
  EXPECT_EQ(s->versionText->Displayed(), "version " + engine::Device::AppVersion());
}

// Switched live: the popup's own texts, the home's caption and the heart counter's word change at once,
// and the choice is kept under its own key (the stored records keep their shape).
TEST_F(Settings, TheLanguageSwitchesLiveUnderAKeyOfItsOwn) {
  auto& prefs = engine::Preferences::Main();
  // Taken before any switch, to be compared with the record after the language has changed.
  const std::string sdBefore = prefs.GetString("SD");
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  // The order matters below: buttons and marks are indexed like this list, 0 for English and 1 for
  // Spanish.
  ASSERT_EQ(s->languages, (std::vector<std::string>{"en", "es"}));
  auto* title = s->mainPanel->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(Visible(s->languageMarks[0]));
  EXPECT_FALSE(Visible(s->languageMarks[1]));
  auto* lives = home()->LifeShower();
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->textCountDown->Displayed(), "Full");

  Tap(s->languageButtons[1]);
  h.Frames(1);
  EXPECT_EQ(LanguageSetting::Language(), "es");
  EXPECT_EQ(prefs.GetString(LanguageSetting::kLanguageKey), "es");
  EXPECT_TRUE(Visible(s->languageMarks[1]));
  EXPECT_FALSE(Visible(s->languageMarks[0]));
  EXPECT_EQ(s->versionText->Displayed(), "versión " + engine::Device::AppVersion());
  EXPECT_EQ(home()->levelText->Displayed(), "Nivel 1") << "the home behind the popup";
  EXPECT_EQ(lives->textCountDown->Displayed(), "Llenas");
  // Looks through all the popup's texts for the Spanish title, so the test does not depend on
  // where the title sits in the template.
  bool spanishTitle = false;
  for (auto* t : s->GetComponentsInChildren<engine::Text>(true)) spanishTitle |= t->Displayed() == "Ajustes";
  EXPECT_TRUE(spanishTitle);
  EXPECT_EQ(prefs.GetString("SD"), sdBefore) << "the settings record is untouched";

  Tap(s->languageButtons[0]);
  h.Frames(1);
  EXPECT_EQ(home()->levelText->Displayed(), "Level 1");
  // Going back to English stores "en" explicitly; the key is not just removed.
  EXPECT_EQ(prefs.GetString(LanguageSetting::kLanguageKey), "en");
}

// Starts the game three times on one folder, so only what was saved there carries over. The inner
// scopes shut each game down before the next one starts: the first saves the choices, the second
// reads them and then spoils the stored language, the third has to cope with that.
TEST(SettingsRestart, TheStoredLanguageAndTextSizeComeBackAndAnUnknownOneFallsBackToEnglish) {
  pttest::TempFolder folder;
  ASSERT_TRUE(uitest::WriteQuickAdSettings(folder.path()));
  {
    pttest::GameHarness h("game", 540, 960, folder.path());
    ASSERT_TRUE(h.ok()) << h.error();
    h.Frames(5);
    ASSERT_TRUE(LanguageSetting::SetLanguage("es"));
    LanguageSetting::SetLargeText(true);
  }
  {
    pttest::GameHarness h("game", 540, 960, folder.path());
    ASSERT_TRUE(h.ok()) << h.error();
    h.Seconds(0.5);
    EXPECT_EQ(engine::Localization::language(), "es");
    EXPECT_EQ(engine::Localization::Get("Play"), "Jugar");
    EXPECT_FLOAT_EQ(engine::Text::SmallTextScale(), LanguageSetting::kLargeTextScale);
    auto* home = game::UIManagerSystem::Existing()->GetPanel<game::HomePanel>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->levelText->Displayed(), "Nivel 1");
    // Neither a table that is not shipped nor a path is taken as a language.
    engine::LogCapture log;
    // A refused language must leave the current one in force, so Spanish is checked after every
    // attempt.
    for (const char* bad : {"fr", "../Settings/settings", ""}) {
      SCOPED_TRACE(bad);
      EXPECT_FALSE(LanguageSetting::SetLanguage(bad));
      EXPECT_EQ(engine::Localization::language(), "es");
    }
    EXPECT_TRUE(log.Contains("[Language]"));
    // Written straight to the preferences, past the check in SetLanguage, so that the next start
    // meets a stored value it cannot use.
    engine::Preferences::Main().SetString(LanguageSetting::kLanguageKey, "../Settings/settings");
  }
  pttest::GameHarness h("game", 540, 960, folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  h.Frames(5);
  EXPECT_EQ(engine::Localization::language(), "en");
  EXPECT_EQ(engine::Localization::Get("Play"), "Play");
}

// Large text enlarges the plain-face texts only, and a text too large for its box gives its growth back
// rather than spill out.
TEST_F(Settings, LargeTextGrowsThePlainTextsOnlyAndIsKept) {
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  engine::Text* version = s->versionText.Get();
  ASSERT_EQ(version->font, engine::TextFont::Regular);
  engine::Text* bold = nullptr;
  // Keeps the last bold text it meets; any one would do, since bold texts must not grow.
  for (auto* t : s->GetComponentsInChildren<engine::Text>(true))
    if (t->font == engine::TextFont::Bold) bold = t;
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(Visible(s->normalTextMark));
  EXPECT_FALSE(Visible(s->largeTextMark));

  Tap(s->largeTextButton);
  EXPECT_TRUE(LanguageSetting::LargeText());
  EXPECT_EQ(engine::Preferences::Main().GetInt(LanguageSetting::kLargeTextKey), 1);
  EXPECT_TRUE(Visible(s->largeTextMark));
  EXPECT_FALSE(Visible(s->normalTextMark));
  // The scale applies to the shown size only. The font size itself stays as it was, which is why
  // switching back gives exactly the old size. The version text has to fit its box when enlarged,
  // or it would give some of the growth back.
  EXPECT_FLOAT_EQ(version->ShownFontSize(), version->fontSize * LanguageSetting::kLargeTextScale);
  EXPECT_FLOAT_EQ(bold->ShownFontSize(), bold->fontSize);
  Tap(s->normalTextButton);
  EXPECT_FALSE(LanguageSetting::LargeText());
  EXPECT_FLOAT_EQ(version->ShownFontSize(), version->fontSize);
}

// ---- the localization tables ----

nlohmann::json Table(const std::string& code) {
  std::ifstream in(std::string(PT_SOURCE_DIR) + "/assets/Localization/" + code + ".json");
  // With exceptions turned off, a missing or malformed file yields a discarded value, which is not
  // an object; the caller's is_object() check reports it by language.
  return nlohmann::json::parse(in, nullptr, false);
}

// Walks a JSON tree to any depth and collects the non-empty strings stored under a "term" key, so
// {"a": [{"term": "Play"}]} adds "Play". The set drops repeats. A discarded value is neither
// object nor array and adds nothing.
void TermsIn(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "term" && v.is_string() && !v.get<std::string>().empty()) out.insert(v.get<std::string>());
      else TermsIn(v, out);
    }
  } else if (j.is_array()) {
    for (auto& v : j) TermsIn(v, out);
  }
}

// Placeholders and line breaks a translation must keep.
std::string Marks(const std::string& s) {
  // The marks are kept in the order they occur, so "Hi {0}\nBye" gives {0} followed by a
  // written-out \n. Two texts match only if they have the same marks in the same order; a
  // translation that has to move a placeholder across a line break would fail.
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "{0}") == 0) out += "{0}";
    // Written as a backslash and an n, so a failed comparison prints on one line.
    if (s[i] == '\n') out += "\\n";
  }
  return out;
}

TEST(LocalizationTables, EveryTermIsInEveryLanguageWithItsPlaceholders) {
  std::map<std::string, nlohmann::json> tables;
  for (const std::string& code : LanguageSetting::Languages()) {
    tables[code] = Table(code);
    ASSERT_TRUE(tables[code].is_object()) << code << ".json is a JSON object";
  }
  const nlohmann::json& en = tables.at("en");
  for (auto& [code, table] : tables) {
    for (auto& [term, text] : en.items()) {
      // This has to be a fatal check: indexing a JSON object that is not const with a missing key
      // would insert an empty entry.
      ASSERT_TRUE(table.contains(term)) << code << " lacks \"" << term << "\"";
      ASSERT_TRUE(table[term].is_string() && !table[term].get<std::string>().empty()) << code << " \"" << term << "\"";
      EXPECT_EQ(Marks(table[term].get<std::string>()), Marks(text.get<std::string>())) << code << " \"" << term << "\"";
    }
    // The reverse direction: with the loop above it makes the set of terms the same in every
    // language, so leftovers of a removed English term show up too.
    for (auto& [term, text] : table.items())
      EXPECT_TRUE(en.contains(term)) << code << " has \"" << term << "\", English has not";
  }
  // Every term a template names, and every pet's name and description.
  std::set<std::string> used;
  for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(PT_SOURCE_DIR) + "/assets")) {
    // The tables themselves are skipped, as they define terms rather than use them.
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Localization") continue;
    std::ifstream in(entry.path());
    TermsIn(nlohmann::json::parse(in, nullptr, false), used);
  }
  std::ifstream petsIn(std::string(PT_SOURCE_DIR) + "/assets/HardData/PetsData.json");
  auto pets = nlohmann::json::parse(petsIn, nullptr, false);
  for (auto& p : pets["Pets"]) {
    // Pets name their texts under keys of their own, which the search for "term" does not see, so
    // they are added by hand.
    used.insert(p["name"].get<std::string>());
    used.insert(p["descriptionPet"].get<std::string>());
  }
  // Guards the loop below, which would pass without checking anything if the walk had found no
  // terms.
  EXPECT_GT(used.size(), 50u);
  for (const std::string& term : used)
    for (auto& [code, table] : tables)
      EXPECT_TRUE(table.contains(term)) << code << " lacks \"" << term << "\", used by the assets";
}

// ---- rating ----

class Rating : public uitest::MenuTest {
 protected:
  // Opens the popup directly, without the win that normally leads to it, and waits for it to
  // settle.
  RateMe* Show() {
    ui()->ShowRateMe();
    h.Seconds(0.5);
    RateMe* r = ui()->GetPanel<RateMe>();
    EXPECT_NE(r, nullptr);
    EXPECT_EQ(ui()->Front(), r);
    return r;
  }
  // Stars are counted from zero here, so index 3 is the fourth star.
  engine::Vec2 StarAt(RateMe* r, int i) {
    return r->star->star[size_t(i)]->GetComponent<engine::RectTransform>()->ScreenCenter();
  }
  // Press, Move and Release are separate steps, each followed by at least one frame, so a test can
  // look at the stars while the finger is still down.
  void Press(engine::Vec2 at) {
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    h.Frames(1);
  }
  void Move(engine::Vec2 at) {
    engine::Input::Inject({engine::PointerInput::Kind::Move, 0, at});
    h.Frames(1);
  }
  void Release(engine::Vec2 at) {
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Frames(2);
  }
  void TapStar(RateMe* r, int i) {
    Press(StarAt(r, i));
    Release(StarAt(r, i));
  }
  // Counts the stars that show the picked sprite, which is the rating the player sees.
  int Lit(RateMe* r) {
    int n = 0;
    for (auto& s : r->star->star) n += s->sprite == r->star->starPick;
    return n;
  }
  // Both recorders are built after the base fixture has started the game and destroyed before it
  // shuts down, so events from the start are not in the list.
  BrowserRecorder browser;
  EventRecorder events;
};

TEST_F(Rating, FourStarsThankAndOpenNothingFiveOpenTheStorePage) {
  // Zero-based stars with whether the store should open: 3 is a four-star rating, 4 is five stars
  // and the only one that opens a page, 0 is a single star.
  struct Case {
    int star;
    bool opens;
  } cases[] = {{3, false}, {4, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    // The cases share one running game, so the records and the rated flag are reset before each.
    browser.opened.clear();
    events.names.clear();
    SaverData::SetWasRate(false);
    RateMe* r = Show();
    ASSERT_TRUE(Visible(r->main));
    EXPECT_FALSE(Visible(r->thanks));
    TapStar(r, c.star);
    EXPECT_EQ(Lit(r), c.star + 1);
    // The whole list is compared, so a second event for the same tap would fail too. Star index 3
    // must give exactly "rate_4".
    EXPECT_EQ(events.RateEvents(), std::vector<std::string>{"rate_" + std::to_string(c.star + 1)});
    EXPECT_TRUE(Visible(r->thanks));
    EXPECT_FALSE(Visible(r->main));
    if (c.opens) {
      ASSERT_EQ(browser.opened.size(), 1u);
      // The page is checked by its scheme and by the application's identifier, not by a full
      // address.
      EXPECT_EQ(browser.opened[0].rfind("https://", 0), 0u) << browser.opened[0];
      EXPECT_NE(browser.opened[0].find(engine::Device::AppIdentifier()), std::string::npos);
    } else {
      EXPECT_TRUE(browser.opened.empty());
    }
    // The prompt to continue appears some time after the thanks, so the test waits before looking
    // for it and closing.
    h.Seconds(1.0);
    EXPECT_TRUE(r->txtTapToContinue->gameObject()->activeInHierarchy());
    Tap(r->claim);
    EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_FALSE(ui()->Activing(r)) << "closed through the stack";
    EXPECT_TRUE(SaverData::WasRate());
  }
}

// A drag across the stars lights them as it goes and rates once, on release, with the star it ends on.
TEST_F(Rating, ADragOverTheStarsRatesOnceOnRelease) {
  RateMe* r = Show();
  Press(StarAt(r, 0));
  EXPECT_EQ(Lit(r), 1);
  // Moves over the stars one at a time to the fifth, then back to the third: the lit count must
  // follow the finger down as well as up.
  for (int i = 1; i < 5; ++i) Move(StarAt(r, i));
  EXPECT_EQ(Lit(r), 5);
  Move(StarAt(r, 2));
  EXPECT_EQ(Lit(r), 3);
  EXPECT_TRUE(events.RateEvents().empty()) << "nothing rated while the finger is down";
  EXPECT_TRUE(Visible(r->main));
  Release(StarAt(r, 2));
  EXPECT_EQ(events.RateEvents(), std::vector<std::string>{"rate_3"});
  EXPECT_TRUE(browser.opened.empty()) << "crossing the fifth star opened nothing";
  // The thank-you body is up: the rate button no longer counts either.
  r->Rate();
  // Rate() was called once more after the release; the count must still be one.
  EXPECT_EQ(events.RateEvents().size(), 1u);
}

// The offer moves 20 levels on until it passes 100; past that, closing it counts as rated.
TEST_F(Rating, TheOfferAdvancesUntilItsLimitAfterWhichClosingCountsAsRated) {
  struct Case {
    int last;
    int next;
    bool ratedOnClose;
  } cases[] = {{100, 120, false}, {40, 60, false}, {120, 120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    SaverData::SetWasRate(false);
    // Has to be set before Show(), as opening the popup is what moves the offer on.
    SaverData::SetLastTimeShowPopupRate(c.last);
    RateMe* r = Show();
    EXPECT_EQ(SaverData::LastTimeShowPopupRate(), c.next);
    Tap(r->close);
    EXPECT_FALSE(ui()->Activing(r));
    EXPECT_EQ(SaverData::WasRate(), c.ratedOnClose);
    EXPECT_TRUE(events.RateEvents().empty());
  }
}

// The level manager asks for the offer on a win at the offer level; it waits for the result screen to
// close, then opens over the home.
TEST_F(Rating, AWinAtTheOfferLevelOffersTheRatingOnceTheResultScreenCloses) {
  // Brings the offer forward to the first win; once the popup has opened, the next offer is 1 + 20
  // = 21, as checked at the end.
  SaverData::SetLastTimeShowPopupRate(1);
  Tap(home()->startGameButton);
  h.Seconds(0.5);
  ASSERT_NE(levels()->LevelGo(), nullptr);
  levels()->alreadyShowVideo = true;  // no interstitial
  auto pins = h.engine().FindObjectsOfType<game::PullBar>();
  ASSERT_FALSE(pins.empty());
  const engine::Vec2 mid = pins[0]->GetComponent<engine::Collider2D>()->bounds().center();
  const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
  Press(at);
  Release(at);
  ASSERT_GE(h.FramesUntil([&] { return ui()->GetPanel<game::NewResultPanel>()->gameObject()->activeSelf(); },
                          60 * 20), 0) << "level 1 is won by its one pin";
  auto* result = ui()->GetPanel<game::NewResultPanel>();
  // Time for the result screen to finish and show its home button, and for an offer that did not
  // wait to appear and fail the next check.
  h.Seconds(2.5);
  EXPECT_FALSE(ui()->GetPanel<RateMe>()->gameObject()->activeSelf()) << "not over the result screen";
  ASSERT_TRUE(result->home && result->home->gameObject()->activeInHierarchy());
  Tap(result->home);
  // The offer opens some time after the result screen closes, so this polls for up to 300 frames
  // instead of waiting a fixed time.
  ASSERT_GE(h.FramesUntil([&] { return ui()->Front() == ui()->GetPanel<RateMe>(); }, 60 * 5), 0);
  EXPECT_EQ(SaverData::LastTimeShowPopupRate(), 21);
  Tap(ui()->GetPanel<RateMe>()->close);
  EXPECT_EQ(ui()->Front(), home());
}

TEST_F(Rating, Screenshots) {
  RateMe* r = Show();
  // Held without a release: the stars are lit but nothing is rated yet, so the first picture still
  // shows the question and the second the thanks.
  Press(StarAt(r, 3));
  EXPECT_TRUE(h.Screenshot(ShotPath("rating_4_stars")));
  Release(StarAt(r, 3));
  h.Seconds(1.0);
  EXPECT_TRUE(h.Screenshot(ShotPath("rating_thanks")));
}

// Only plain web addresses reach the browser; the browser layer starts no shell.
TEST(SettingLinks, OnlyHttpAddressesAreOpened) {
  BrowserRecorder browser;
  engine::LogCapture log;
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/help?a=1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/$(reboot)\n", false},
      {"; xdg-open https://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    browser.opened.clear();
    EXPECT_EQ(SettingPopup::OpenLink(c.url), c.opens);
    // The return value alone is not enough: a refused address must not have reached the browser
    // hook either.
    EXPECT_EQ(browser.opened.size(), c.opens ? 1u : 0u);
  }
}

// The maker's pages from the popup: each button opens its own address once, through the browser layer.
TEST_F(Settings, TheLinksOpenTheMakersPages) {
  BrowserRecorder browser;
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  // The expected addresses are read from the loaded promotion settings through pointers, so the
  // test follows the settings and holds no address of its own.
  struct Case {
    engine::Handle<game::RippleButton> SettingPopup::*button;
    const std::string* url;
  } cases[] = {
      {&SettingPopup::privacyButton, &game::VellGames::privacyPolicyUrl},
      {&SettingPopup::termsButton, &game::VellGames::termsOfUseUrl},
      {&SettingPopup::moreGamesButton, &game::VellGames::urlPlayStoreAccount},  // no pictures yet: the store page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.url);
    ASSERT_FALSE(c.url->empty()) << "the promotion settings give every address";
    ASSERT_TRUE(Visible(engine::Handle<engine::GameObject>((s->*c.button)->gameObject())));
    browser.opened.clear();
    Tap(s->*c.button);
    h.Frames(2);
    // Comparing the whole list checks both the address and that one tap opened it just once.
    EXPECT_EQ(browser.opened, std::vector<std::string>{*c.url});
  }
  EXPECT_EQ(ui()->Front(), s) << "the popup stays open";
}

// Each picture builds on the switches made before it: English, English large, Spanish large,
// Spanish at normal size, and last the home in Spanish. Moving a step changes what the later
// pictures show.
TEST_F(Settings, Screenshots) {
  SettingPopup* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(h.Screenshot(ShotPath("settings_en")));
  Tap(s->largeTextButton);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(ShotPath("settings_en_large")));
  Tap(s->languageButtons[1]);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(ShotPath("settings_es_large")));
  Tap(s->normalTextButton);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(ShotPath("settings_es")));
  Tap(s->closeButton);
  h.Seconds(0.5);
  EXPECT_TRUE(h.Screenshot(ShotPath("home_es")));
}

// The same screens at another size: drawn sharp at the larger scale.
class OtherSize : public uitest::MenuTest {
 protected:
  // The default window is 540 by 960, so this keeps the proportions and draws everything 4/3 as
  // large.
  OtherSize() : uitest::MenuTest(720, 1280) {}
};

TEST_F(OtherSize, Screenshots) {
  Tap(home()->settingButton);
  h.Seconds(0.4);
  auto* s = ui()->GetPanel<SettingPopup>();
  ASSERT_NE(s, nullptr);
  // Language and text size are set before the popup closes, so the shop opened afterwards is drawn
  // with both.
  Tap(s->languageButtons[1]);
  Tap(s->largeTextButton);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(ShotPath("720_settings_es_large")));
  Tap(s->closeButton);
  h.Seconds(0.3);
  Tap(home()->buttonShop);
  h.Seconds(0.5);
  EXPECT_TRUE(h.Screenshot(ShotPath("720_shop_es_large")));
  auto* shop = game::ShopPanel::Registered();
  ASSERT_NE(shop, nullptr);
  Tap(shop->btnHeaderShadow[3]);
  h.Seconds(0.3);
  EXPECT_TRUE(h.Screenshot(ShotPath("720_pets_es_large")));
}

}  // namespace
