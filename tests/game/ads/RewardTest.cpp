// Rewarded videos: what pays, when, whom, and what the video does to the sound.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/InterAd.h"
#include "game/core/SoundManager.h"

namespace {

using adstest::AdsTest;
using adstest::Format;
using game::admanager;
using game::eEventResult;

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  int paid = 0;
  admanager::RegisterRewardReceiver(admanager::kCoinsReward, nullptr, [&] { ++paid; });
  ASSERT_TRUE(game::VellBridge::IsRewardAdsAvaialble());

  // Closed early: the close button is there from the start; closing reports a close and pays nothing.
  admanager::ShowRewardedVideAdGeneric(admanager::kCoinsReward);
  ASSERT_NE(screen(), nullptr);
  EXPECT_TRUE(screen()->IsRewarded());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  h.Seconds(4.5);
  TapClose();
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(controller().resultRV, eEventResult::requested);  // closed, then asked again
  EXPECT_FALSE(game::VellBridge::IsRewardAdsAvaialble());     // used up; the next one is loading

  // Watched: credited the moment the countdown ends, while the placeholder is still up.
  ASSERT_GE(h.FramesUntil([&] { return game::VellBridge::IsRewardAdsAvaialble(); }, 120), 0);
  admanager::ShowRewardedVideAdGeneric(admanager::kCoinsReward);
  long frames = h.FramesUntil([&] { return paid > 0; }, 60 * 8);
  EXPECT_NEAR(frames / 60.0, 5.0, 3.0 / 60);
  EXPECT_EQ(paid, 1);
  ASSERT_NE(screen(), nullptr);
  h.Seconds(3);
  TapClose();
  EXPECT_EQ(paid, 1);  // once, not again at the close
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(AdsTest, ARewardTypeWithNoReceiverIsLoggedAndPaysNothing) {
  int other = 0;
  admanager::RegisterRewardReceiver(admanager::kCoinsReward, nullptr, [&] { ++other; });
  engine::LogCapture log;
  // Type 1 belongs to the room decorations, which are not built.
  admanager::ShowRewardedVideAdGeneric(admanager::kWatchItemReward);
  ASSERT_NE(screen(), nullptr);
  h.Seconds(5.2);
  EXPECT_TRUE(log.Contains("[admanager] no receiver for reward type 1"));
  EXPECT_EQ(other, 0);
  TapClose();
  EXPECT_EQ(engine::Preferences::Main().GetInt(admanager::kRewardKey, -1), 1);
}

TEST_F(AdsTest, TheReceiverFollowsItsOwnersLife) {
  engine::GameObject* first = engine::GameObject::Create("FirstOwner");
  auto* a = first->AddComponent<game::InterAd>();
  engine::GameObject* second = engine::GameObject::Create("SecondOwner");
  auto* b = second->AddComponent<game::InterAd>();
  std::vector<std::string> paidTo;
  auto pay = [] { game::admanager::rewardOfRewardedVideo(); };
  engine::Preferences::Main().SetInt(admanager::kRewardKey, admanager::kShopAddCoin);

  admanager::RegisterRewardReceiver(admanager::kShopAddCoin, a, [&] { paidTo.push_back("first"); });
  pay();
  // A newer owner replaces the receiver; the old one leaving does not take the new one away.
  admanager::RegisterRewardReceiver(admanager::kShopAddCoin, b, [&] { paidTo.push_back("second"); });
  admanager::UnregisterRewardReceiver(admanager::kShopAddCoin, a);
  pay();
  // A destroyed owner's receiver lapses.
  engine::Destroy(second);
  h.Frames(1);
  EXPECT_FALSE(admanager::HasRewardReceiver(admanager::kShopAddCoin));
  engine::LogCapture log;
  pay();
  EXPECT_EQ(paidTo, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.Contains("no receiver for reward type 6"));
}

TEST_F(AdsTest, ARewardedVideoSilencesTheOutputAndNeverTheStoredVolumes) {
  game::SoundManager* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  sound->SetBackgroundVolume(0.6f);
  sound->SetSoundEffectVolume(0.3f);
  auto mixer = engine::AudioMixer::Current();
  ASSERT_TRUE(mixer);
  mixer->SetMasterVolume(0.8f);
  int paid = 0;
  admanager::RegisterRewardReceiver(admanager::kRewardLive, nullptr, [&] { ++paid; });

  auto expectStoredUntouched = [&](const char* when) {
    EXPECT_FLOAT_EQ(sound->BackgroundVolume(), 0.6f) << when;
    EXPECT_FLOAT_EQ(sound->SoundEffectVolume(), 0.3f) << when;
  };
  // Closed early, then watched to the end: the output comes back to where it was both times.
  for (bool watch : {false, true}) {
    ASSERT_GE(h.FramesUntil([&] { return game::VellBridge::IsRewardAdsAvaialble(); }, 120), 0);
    admanager::ShowRewardedVideAdGeneric(admanager::kRewardLive);
    ASSERT_NE(screen(), nullptr);
    h.Frames(1);
    EXPECT_FLOAT_EQ(mixer->MasterVolume(), 0.0f);
    EXPECT_TRUE(adapter().IsMuted());
    expectStoredUntouched("while the video runs");
    if (watch) {
      h.Seconds(5.2);
      EXPECT_EQ(paid, 1);
      EXPECT_FLOAT_EQ(mixer->MasterVolume(), 0.8f);  // back with the reward
    } else {
      h.Seconds(1);
    }
    TapClose();
    EXPECT_FLOAT_EQ(mixer->MasterVolume(), 0.8f);
    EXPECT_FALSE(adapter().IsMuted());
    expectStoredUntouched("after the video");
  }
  // A stored change made later is not overwritten by anything the video kept.
  sound->SetBackgroundVolume(0.2f);
  EXPECT_FLOAT_EQ(sound->BackgroundVolume(), 0.2f);
}

TEST_F(AdsTest, TheLastRewardActionStaysStoredAndTheNextRequestReplacesIt) {
  int a = 0, b = 0;
  game::VellBridge::ShowRewardedVideo([&] { ++a; }, true);
  TapClose();
  game::VellBridge::CallBackRewarded();
  EXPECT_EQ(a, 1);
  game::VellBridge::ShowInterstitialRewardedVideo([&] { ++b; });
  game::VellBridge::CallBackIRewarded();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

}  // namespace
