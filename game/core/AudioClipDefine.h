#pragma once
// The game's named sound effects (SoundManager::PlayAudioClip). The numbers are part of the game's data:
// templates and level records may name an effect by number.

namespace game {

enum class AudioClipDefine {
  LevelPass = 0,
  LevelPassPrincess = 1,
  LevelFail = 2,
  PrinceDie = 3,
  PrinceWin = 4,
  SwordSlash = 5,
  CoinDrop = 6,
  MagmaCollision = 7,
  MagmaCollisionGround = 8,
  RockImpact = 9,
  PrincessHurt = 10,
  PrincessRescued = 11,
  MetalImpact = 12,
  DrawKey = 13,
  TrollDie = 14,
  TrollAtack = 15,
  BugDie = 16,
  BugBite = 17,
  ClapWin = 18,
  CoinApply = 19,
  Freeze = 20,
};

}  // namespace game
