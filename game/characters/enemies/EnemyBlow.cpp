/*
 * Carries out a blow already decided elsewhere: it compares no strengths itself. The victim is
 * used again after Die, to place the effect, so its object must outlast that call.
 */
#include "game/characters/enemies/EnemyBlow.h"

#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HitEffect.h"
#include "game/core/AudioClipDefine.h"
#include "game/core/SoundManager.h"

namespace game {

void EnemyBlow::Strike(const CharacterAttack& attacker, CharacterBase& victim, const std::string& effect) {
  victim.Die();
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioClip(AudioClipDefine::TrollAtack, PlaySoundType::Override);
  HitEffect::PlayOn(effect, attacker, victim);
}

}  // namespace game
