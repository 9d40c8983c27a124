// Renders each lives popup over the home screen and writes the pictures next to the test program
// (livesui_shots/), for a person to look at. The checks only make sure a picture was written.
#include <filesystem>

#include <unistd.h>

#include "game/ads/admanager.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/NoInternetPanel.h"
#include "LivesUiFixture.h"

namespace livesui {
namespace {

using game::SaverData;
using game::ShowType;

// Puts each popup into a chosen state by direct calls, lets simulated time run until it has
// settled, and saves a picture of it. The folder is found through /proc/self/exe, with the
// system's temporary directory as the fallback when that link cannot be read. Failing to create
// the folder is not reported here and surfaces when Shot cannot write.
std::filesystem::path ShotFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "livesui_shots";
  std::filesystem::create_directories(dir, ec);
  return dir;
}

class LivesScreenshotTest : public LivesUiTest {
 protected:
  LivesScreenshotTest() : LivesUiTest({{"ads.network.fillRate", "0"}}) {}
  void Shot(const char* name) {
    const std::string path = (ShotFolder() / name).string();
    ASSERT_TRUE(h.Screenshot(path)) << path;
    // Checked after the ASSERT because file_size throws if the file is missing. The size floor
    // catches an empty or cut-off picture.
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
};

TEST_F(LivesScreenshotTest, OutOfHeartsPopup) {
  SaverData::SetHeart(0);
  auto* p = ui().Show<game::BonusLifePopup>({}, ShowType::KeepCurrent);
  ASSERT_NE(p, nullptr);
  h.Seconds(1.2);
  Shot("bonus_life_offer.png");
  p->WatchAds();  // nothing fills on this network: the no-video notice
  h.Seconds(0.3);
  ASSERT_TRUE(p->noInternetPanel->IsOpen());
  Shot("bonus_life_no_video.png");
  p->noInternetPanel->Close();
  // Pays without a video, which this network could not supply; the next second outlasts the thanks
  // delay.
  p->RewardLive();
  h.Seconds(1.0);
  Shot("bonus_life_thanks.png");
}

TEST_F(LivesScreenshotTest, LivesPopupWithSomeAndAllLives) {
  for (int hearts : {4, 5}) {
    SaverData::SetHeart(hearts);
    auto* p = ui().Show<game::BonusLifePopup>({}, ShowType::KeepCurrent);
    ASSERT_NE(p, nullptr);
    h.Seconds(1.2);
    Shot(hearts == 4 ? "lives_4_of_5.png" : "lives_5_of_5.png");
    // Hidden so the next count is drawn by a fresh showing.
    ui().Hide<game::BonusLifePopup>();
    h.Seconds(0.3);
  }
}

TEST_F(LivesScreenshotTest, UnlimitedLivesNotice) {
  ui().ShowImmune(false);
  h.Seconds(1.0);
  ASSERT_NE(ui().GetPanel<game::ImmuneLifePopup>(), nullptr);
  Shot("immune_life.png");
}

TEST_F(LivesScreenshotTest, Announcements) {
  game::AnnouncePopup::ShowAnnounceGift({0, 3, true}, nullptr);
  h.Seconds(1.0);
  ASSERT_NE(ui().GetPanel<game::AnnouncePopup>(), nullptr);
  Shot("announce_hero.png");
  // Announcements queue, so with the hero still open the pet would wait and the second picture
  // would show the hero again.
  ui().Hide<game::AnnouncePopup>();
  h.Seconds(0.3);
  game::AnnouncePopup::ShowAnnounceGift({2, 0, false}, nullptr);
  h.Seconds(1.0);
  Shot("announce_pet.png");
}

}  // namespace
}  // namespace livesui
