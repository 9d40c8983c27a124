/*
 * Groups the event records as nested types, most of them carrying a small payload and the rest
 * carrying only the fact that something happened. A record with fields can be built empty from its
 * defaults or filled in one go by its other constructor. Scene objects travel as engine handles,
 * made from raw pointers inside the constructors. Constructors with one argument are explicit, so
 * a bare number or vector does not turn into an event by accident.
 */
#pragma once
// The catalogue of events on the EventDispatcher. Each record is a small value copied at dispatch;
// payload fields are in their declared order, so a record can be built positionally.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Condition.h"
#include "game/core/IEventParams.h"
#include "game/core/Interactive.h"
#include "game/core/TypeCoinFly.h"

namespace game {

// Declared beside the catalogue; nothing uses it.
enum class EnumEventKey { OnWinGame = 0, OnLoseGame = 1 };

// Serves only as a scope: it has no fields of its own, and users name a record as
// EventKey::EndGame.
struct EventKey {
  // A level was spawned; Level is the index now shown.
  struct StartNewLevel : IEventParams {
    // The default 0 cannot be told apart from a real index 0, so a sender should always fill it
    // in.
    int Level = 0;
    StartNewLevel() = default;
    explicit StartNewLevel(int level) : Level(level) {}
  };

  // Every object of the level record is placed; characters act only after it.
  struct LoadGameFinished : IEventParams {};

  // A player tool was switched on or off.
  struct ActiveObject : IEventParams {
    // A handle may outlive its object, so a receiver resolves it and checks for null before use.
    engine::Handle<engine::GameObject> ObjActived;
    bool Active = false;
    ActiveObject() = default;
    ActiveObject(engine::GameObject* objActived, bool active) : ObjActived(objActived), Active(active) {}
  };

  struct MovePlayer : IEventParams {
    // A plain int with no range check here; the meaning of each value is agreed between sender and
    // receiver.
    int DirectionMove = 0;
    MovePlayer() = default;
    explicit MovePlayer(int directionMove) : DirectionMove(directionMove) {}
  };

  // A target-relevant object was destroyed or reached.
  struct EffectToObject : IEventParams {
    // A default-built record reads as Princess and Destroy, which is a meaningful pair and not an
    // empty one, so set both fields.
    Condition Type = Condition::Princess;
    // The field has the same name as its enum and hides it inside this struct, so the type must be
    // written game::Interactive here and in the constructor.
    game::Interactive Interactive = game::Interactive::Destroy;
    EffectToObject() = default;
    EffectToObject(Condition type, game::Interactive interactive) : Type(type), Interactive(interactive) {}
  };

  // The hero's end animation finished.
  struct DoneAnimationHero : IEventParams {
    bool isWin = false;
    bool isOld = false;
    bool isHaveSword = false;
    DoneAnimationHero() = default;
    // Three bools in a row compile in any order: (true, false, true) means won, not old, with the
    // sword.
    DoneAnimationHero(bool win, bool old, bool haveSword) : isWin(win), isOld(old), isHaveSword(haveSword) {}
  };

  struct EndGame : IEventParams {
    int Level = 0;
    bool isWin = false;
    bool IgnoreForStory = false;
    int Reward = 0;
    EndGame() = default;
    // Bools and ints convert to each other silently, so swapped arguments still compile; keep to
    // level, win, ignoreForStory, reward.
    EndGame(int level, bool win, bool ignoreForStory, int reward)
        : Level(level), isWin(win), IgnoreForStory(ignoreForStory), Reward(reward) {}
  };

  // Begins with the same four fields as EndGame in the same order and adds the sword flag last, so
  // values can be carried across one by one.
  struct ShowResult : IEventParams {
    int Level = 0;
    bool isWin = false;
    bool IgnoreForStory = false;
    int Reward = 0;
    bool isHaveSword = false;
    ShowResult() = default;
    ShowResult(int level, bool win, bool ignoreForStory, int reward, bool haveSword)
        : Level(level), isWin(win), IgnoreForStory(ignoreForStory), Reward(reward), isHaveSword(haveSword) {}
  };

  struct IQChanged : IEventParams {
    int NewValue = 0;
    int OldValue = 0;
    IQChanged() = default;
    // The new value comes first: IQChanged(120, 100) reports a rise of 20.
    IQChanged(int newValue, int oldValue) : NewValue(newValue), OldValue(oldValue) {}
  };

  // Value: new balance minus old balance.
  struct CoinChanged : IEventParams {
    // Negative when coins are spent: going from 100 to 70 gives -30.
    int Value = 0;
    CoinChanged() = default;
    explicit CoinChanged(int value) : Value(value) {}
  };

  // currentHeart: the stored heart count after the change.
  struct FullHeart : IEventParams {
    // An absolute count, unlike CoinChanged, so a receiver must not add it to what it already
    // shows.
    int currentHeart = 0;
    FullHeart() = default;
    explicit FullHeart(int heart) : currentHeart(heart) {}
  };

  // This record and the next six carry no data, so a receiver has to read the current state
  // elsewhere.
  struct ImmuneHeart : IEventParams {};
  struct ImmuneActive : IEventParams {};
  struct UpdateUIHeart : IEventParams {};
  struct UpdateUIRemoveAds : IEventParams {};
  struct UpdateUIDoubleCoin : IEventParams {};
  struct ChangeSkinHero : IEventParams {};
  struct ChangeSkinPet : IEventParams {};

  struct EffectGetCoin : IEventParams {
    // The other end of the flight from PositionGetCoin, which holds the landing point.
    engine::Vec2 from;
    TypeCoinFly size = TypeCoinFly::Small;
    EffectGetCoin() = default;
    EffectGetCoin(engine::Vec2 from_, TypeCoinFly size_) : from(from_), size(size_) {}
  };

  // Where flying coins must land.
  struct PositionGetCoin : IEventParams {
    engine::Vec2 position;
    PositionGetCoin() = default;
    explicit PositionGetCoin(engine::Vec2 position_) : position(position_) {}
  };

  // Has the same payload as PositionStory but is a distinct type, so one cannot be passed for the
  // other.
  struct PositionTarget : IEventParams {
    engine::Vec3 Position;
    PositionTarget() = default;
    explicit PositionTarget(engine::Vec3 position) : Position(position) {}
  };

  struct PositionStory : IEventParams {
    engine::Vec3 Position;
    PositionStory() = default;
    explicit PositionStory(engine::Vec3 position) : Position(position) {}
  };

  struct Story : IEventParams {
    int StoryStep = 0;
    Story() = default;
    explicit Story(int storyStep) : StoryStep(storyStep) {}
  };

  // The story hero (its animation component).
  struct HeroStory : IEventParams {
    // Typed as the base Component, which keeps animation headers out of this catalogue; a receiver
    // needing the concrete type must cast.
    engine::Handle<engine::Component> hero;
    HeroStory() = default;
    explicit HeroStory(engine::Component* hero_) : hero(hero_) {}
  };

  // Nesting keeps this name apart from the game::TurnOff component.
  struct TurnOff : IEventParams {};
  struct OpenHome : IEventParams {};

  struct UpdateDecoration : IEventParams {
    int idRoomChange = 0;
    int idItemChange = 0;
    int idSkinChange = 0;
    UpdateDecoration() = default;
    // All three ids are ints, so the order matters: (2, 5, 1) is room 2, item 5, skin 1.
    UpdateDecoration(int room, int item, int skin) : idRoomChange(room), idItemChange(item), idSkinChange(skin) {}
  };

  struct ShowDecorationOnShop : IEventParams {
    int idRoom = 0;
    int idDeco = 0;
    ShowDecorationOnShop() = default;
    ShowDecorationOnShop(int room, int deco) : idRoom(room), idDeco(deco) {}
  };

  struct FocusDecoToCamera : IEventParams {
    engine::Vec3 LocalPositionDeco;
    bool isAim = false;
    FocusDecoToCamera() = default;
    FocusDecoToCamera(engine::Vec3 localPositionDeco, bool aim) : LocalPositionDeco(localPositionDeco), isAim(aim) {}
  };

  struct BackRoom : IEventParams {
    bool IsLock = false;
    BackRoom() = default;
    explicit BackRoom(bool isLock) : IsLock(isLock) {}
  };

  // Carries both ends of the change, so a receiver can animate between them without remembering
  // the earlier value. Nothing here clamps them or requires To to be the larger.
  struct PercentGiftChange : IEventParams {
    float From = 0;
    float To = 0;
    bool updateFollowData = false;
    PercentGiftChange() = default;
    PercentGiftChange(float from, float to, bool updateFollow) : From(from), To(to), updateFollowData(updateFollow) {}
  };

  struct OpenPopupBox : IEventParams {};

  // The story princess.
  struct PrincessStory : IEventParams {
    engine::Handle<engine::Component> princess;
    PrincessStory() = default;
    explicit PrincessStory(engine::Component* princess_) : princess(princess_) {}
  };
};

}  // namespace game
