/*
 * GiftFixture sets up and tears down the static state that gift code reaches: the saved records,
 * the resource cache, the analytics sink and the two popup hooks. Catching popups is optional, so
 * a test has to call CatchPopups before the action it wants recorded. Tracks are made by wrapping
 * an action in a gift and passing a list of gifts to Track.
 */
#pragma once
// Fresh saved records, an engine for the scene services, the panel manager's popups and the analytics
// sink replaced by recorders, and small builders for gift tracks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/data/ActionGiftLevel.h"
#include "game/data/AnalyticsSink.h"
#include "game/data/GiftActionHero.h"
#include "game/data/GiftActionPet.h"
#include "game/data/GiftActionUnlimitedHeart.h"
#include "game/data/GiftFinishLevel.h"
#include "game/data/SaverFixture.h"
#include "game/data/Tracking.h"

namespace gifts_test {

// Keeps names in the order they were sent and ignores the parameters, so tests can check which
// events went out but not their values.
struct Events : game::AnalyticsSink {
  std::vector<std::string> names;
  void LogEvent(const std::string& name, const game::AnalyticsParameters&) override { names.push_back(name); }
};

class GiftFixture : public game_test::SaverFixture {
 protected:
  using Announce = std::tuple<int, int, bool>;

  GiftFixture() {
    game::SaverData::LoadAll();
    engine::Resources::ClearCache();
    game::Tracking::SetSink(&events);
  }
  ~GiftFixture() override {
    // The sink points at `events` and the hooks capture `this`, so all are detached here, before
    // the members are destroyed. The cache is likewise emptied while `engine` still exists.
    game::Tracking::SetSink(nullptr);
    game::ActionGiftLevel::showAnnounceGift = nullptr;
    game::ActionGiftLevel::showImmune = nullptr;
    engine::Resources::ClearCache();
  }

  // Records what the popups would show instead of showing it.
  void CatchPopups() {
    game::ActionGiftLevel::showAnnounceGift = [this](int id, int skin, bool isHero,
                                                     game::ActionGiftLevel::Completion done) {
      announced.emplace_back(id, skin, isHero);
      // Stored without being run, which lets a test choose the moment the popup closes.
      completions.push_back(std::move(done));
    };
    game::ActionGiftLevel::showImmune = [this](bool isChangeValueImmune) { immune.push_back(isChangeValueImmune); };
  }

  static game::GiftFollowLevel Gift(std::shared_ptr<const game::ActionGiftLevel> action, std::string picture = "") {
    game::GiftFollowLevel gift;
    gift.sprBorder = std::move(picture);
    gift.action = std::move(action);
    return gift;
  }
  static game::GiftFollowLevel Hero(int hero, int skin) {
    return Gift(std::make_shared<game::GiftActionHero>(hero, skin));
  }
  static game::GiftFollowLevel Pet(int pet, int skin) { return Gift(std::make_shared<game::GiftActionPet>(pet, skin)); }
  static game::GiftFollowLevel Heart() { return Gift(std::make_shared<game::GiftActionUnlimitedHeart>()); }

  static game::GiftFinishLevel Track(std::vector<game::GiftFollowLevel> gifts) {
    game::GiftFinishLevel track;
    track.data = std::move(gifts);
    // Assigning `data` changes only the catalogue; Reload copies it into the list that Data()
    // returns.
    track.Reload();
    return track;
  }
  // The identifiers of the list in use, in order.
  static std::vector<std::string> Ids(const game::GiftFinishLevel& track) {
    std::vector<std::string> ids;
    for (const auto& gift : track.Data()) ids.push_back(gift.GetID());
    return ids;
  }

  Events events;
  std::vector<Announce> announced;
  // Runs parallel to `announced`: entry i of both comes from the same popup request.
  std::vector<game::ActionGiftLevel::Completion> completions;
  std::vector<bool> immune;
  engine::Engine engine;
};

}  // namespace gifts_test
