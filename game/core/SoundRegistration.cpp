// Authored fields of the sound manager: its three channels, one sound name per clip field, and the
// state a template may preset.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/core/SoundManager.h"

namespace game {

PT_REGISTER_COMPONENT(SoundManager, [](auto& f) {
  f.Field("backgroundMusic", &SoundManager::backgroundMusic);
  f.Field("backgroundIngame", &SoundManager::backgroundIngame);
  f.Field("soundEffect", &SoundManager::soundEffect);
  for (const auto& [name, field] : SoundManager::ClipFields()) {
    std::string fieldName = name;
    auto member = field;
    f.Setter(fieldName, [member, fieldName](SoundManager& s, std::string sound) {
      s.SetClipByName(member, fieldName, sound);
    });
  }
  f.Field("loopAudios", &SoundManager::loopAudios);
  f.Field("backgroundPausing", &SoundManager::backgroundPausing);
});

}  // namespace game
