#pragma once
// The goblin boss of the opening story: flies on a loop, taunts in a speech bubble whose text is revealed
// letter by letter, strikes the hero on its attack clip's event, and carries the princess away.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class SkeletonAnimation;
class TextMesh;
}  // namespace engine

namespace game {

class HeroAnimStory;

class BossAnimStory : public engine::Component {
 public:
  static constexpr const char* kTauntTerm = "BE MY SLAVE";
  static constexpr float kRevealSeconds = 2.0f;
  // Widest line the bubble holds (world units); a longer translation is set smaller to fit.
  static constexpr float kBubbleTextWidth = 1.2f;

  engine::Handle<engine::SkeletonAnimation> anim;
  engine::Handle<engine::GameObject> bubble;
  engine::Handle<engine::TextMesh> text;
  std::string catchParticle;  // pooled effect template, at the hero when struck
  std::string animMove = "move";
  std::string animAttack = "attack";
  std::string animGetPrincess = "carry";
  std::string eventAttack = "strike";
  engine::Handle<HeroAnimStory> heroAnim;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shows the bubble and reveals the taunt over kRevealSeconds; done runs once the text is whole.
  void Taunt(std::function<void()> done);
  // The attack clip on track 1; the bubble hides.
  void Attack();
  // The carrying pose, looped.
  void Carry();
  // What the attack's event does: the strike effect at the hero, who falls.
  void Strike();

  // The first ceil(v) characters (code points, not bytes) of s.
  static std::string Reveal(const std::string& s, float v);
  static int CodePoints(const std::string& s);

 private:
  void FitText(const std::string& line);

  int listener_ = 0;
  float authoredSize_ = 0;
  engine::TweenHandle reveal_;
};

}  // namespace game
