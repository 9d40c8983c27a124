#pragma once
// Writes a clip as a 16-bit mono PCM .wav, to listen to what the synthesizer made.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// False (with a [WavFile] warning) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
