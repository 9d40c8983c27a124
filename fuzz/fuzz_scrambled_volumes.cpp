// The two volumes as the sound manager stores them, through the scrambling wrapper of the preference
// store. The first byte picks what the input is:
//   r  the stored text found under the volume's stored key (a hand-edited or damaged database)
//   w  a value written through the wrapper: 4 bytes of a float, then the rest as a text
// A stored text reads as a finite number or the default; what the wrapper writes reads back unchanged.
// The store is emptied before every input.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Preferences.h"
#include "game/core/ScrambledPrefs.h"

namespace {

constexpr const char* kMusic = "BackgroundMusicVolume";
constexpr const char* kEffects = "SoundEffectVolume";

engine::Preferences* g_store = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  g_store = new engine::Preferences();
  const std::string path = "/dev/shm/pt_fuzz_scrambled_" + std::to_string(::getpid()) + "/prefs.db";
  if (!g_store->Open(path)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  if (size < 1) return 0;
  g_store->DeleteAll();
  game::ScrambledPrefs prefs(*g_store);
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (char(data[0])) {
    case 'r': {
      g_store->SetString(prefs.StoredKey(kMusic), rest);
      const float v = prefs.GetFloat(kMusic, 1.0f);
      fuzz::Check(std::isfinite(v), "a stored volume reads as a number", rest);
      prefs.GetInt(kMusic, 1);
      prefs.GetString(kMusic, "");
      // The other volume is untouched by a damaged neighbour.
      fuzz::Check(prefs.GetFloat(kEffects, 0.5f) == 0.5f, "a missing volume reads as its default");
      break;
    }
    case 'w': {
      if (rest.size() < 4) return 0;
      float value = 0;
      std::memcpy(&value, rest.data(), 4);
      const std::string text = rest.substr(4);
      const bool stored = prefs.SetFloat(kMusic, value);
      fuzz::Check(stored == std::isfinite(value), "a finite volume is stored, a non-finite one refused");
      if (stored) fuzz::Check(prefs.GetFloat(kMusic, -1.0f) == value, "a stored volume reads back");
      fuzz::Check(prefs.SetString(kEffects, text), "a text is stored");
      fuzz::Check(prefs.GetString(kEffects, "?") == text, "a stored text reads back", text);
      // Under another key a scrambled value does not decode.
      g_store->SetString(prefs.StoredKey(kMusic), g_store->GetString(prefs.StoredKey(kEffects)));
      fuzz::Check(prefs.GetString(kMusic, "?") == "?", "a value copied under another key reads as the default");
      break;
    }
    default: break;
  }
  return 0;
}
