#pragma once
// What a level-end gift does when it is taken, and how it ties to what the player owns. Authored inline
// in the gift catalogue ({"type": "GiftActionHero", "indexHero": 0, "indexSkin": 5}) or as an asset of its
// own named by path ("HardData/Gifts/Hero_0_5"); types register themselves by name (RoomsRegistration).
//
// The popups a gift opens belong to the panel manager, which plugs itself in through the two hooks below.
// While they are unset there is no panel to show: the call logs what the manager logs for a missing
// template and skips its step (a completion passed along is not run, as it would not be without the
// popup).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class ActionGiftLevel {
 public:
  using Completion = std::function<void()>;
  // The announcement of a new hero skin (isHero) or pet skin, shown over the current panel.
  static inline std::function<void(int id, int idSkin, bool isHero, Completion done)> showAnnounceGift;
  // The unlimited-lives popup; a gift passes false (the lives are not changed by showing it).
  static inline std::function<void(bool isChangeValueImmune)> showImmune;

  virtual ~ActionGiftLevel() = default;

  // Announces the gift (unless ignorePopup, for the gifts that announce).
  virtual void MakeAction(bool ignorePopup) const = 0;
  // Whether the player already has what the gift gives.
  virtual bool IsGot() const = 0;
  // Whether the gift gives that hero or pet skin (a hero gift and a pet gift with equal numbers both
  // match: the caller knows which catalogue it asks about).
  virtual bool CompareAction(int index, int skin) const = 0;
  // The identifier put on the skip list when the gift is taken or its skin bought.
  virtual std::string GetID() const = 0;
  // The registered type name ("GiftActionHero").
  virtual const char* TypeName() const = 0;

  // ---- authored form ----
  using Factory = std::function<std::shared_ptr<ActionGiftLevel>()>;
  static void RegisterType(const std::string& name, Factory make);
  template <class T>
  static void RegisterType(const std::string& name) {
    RegisterType(name, [] { return std::make_shared<T>(); });
  }
  static bool IsRegistered(const std::string& name);
  // An inline record or an asset path; null (logged with `path`) when the type is unknown, a field has
  // the wrong type or the asset is missing.
  static std::shared_ptr<ActionGiftLevel> FromJson(const nlohmann::json& in, const std::string& path);

 protected:
  // Reads the type's own fields; throws JsonFields::Error.
  virtual void ReadFields(const nlohmann::json& in, const std::string& path) = 0;
  static void ShowAnnounceGift(int id, int idSkin, bool isHero, Completion done);
  static void ShowImmune(bool isChangeValueImmune);
};

}  // namespace game
