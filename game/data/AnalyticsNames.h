/*
 * Keeps the strings sent to analytics in one place, grouped into event names, parameter names and
 * two sets of values. Renaming a member affects only the code, while editing its string changes
 * what is reported.
 */
#pragma once
// The analytics event names and parameter names, as the dashboards know them.
namespace game {

struct EventLogName {
  static constexpr const char* level_start = "start";
  static constexpr const char* finish = "finish";
  static constexpr const char* lose = "lose";
  static constexpr const char* content_unlock = "content_unlock";
  static constexpr const char* ab_test = "ab_test";
  static constexpr const char* rate = "rate_";
};

struct EventLogParam {
  static constexpr const char* id = "id";
  static constexpr const char* result = "result";
  static constexpr const char* firstWin = "firstWin";
  static constexpr const char* type = "type";
  static constexpr const char* level = "level";
  static constexpr const char* scenary = "scenary";
};

struct ContentUnlockName {
  static constexpr const char* Hero = "hero";
  static constexpr const char* Pet = "pet";
  static constexpr const char* ImmuneHeart = "immune_heart";
};

// Member and string often differ here: rewardLife is reported as "reward" and freecoin as
// "reward_shop", so match reports by the string.
struct ContentVideo {
  static constexpr const char* skip = "skip";
  static constexpr const char* rewardLife = "reward";
  static constexpr const char* x5coin = "x5coin";
  static constexpr const char* giftbox = "gift";
  static constexpr const char* freecoin = "reward_shop";
};

}  // namespace game
