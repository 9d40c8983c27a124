/*
 * Lays the whole clip out in one memory buffer, a 44-byte header followed by two bytes per sample,
 * then writes it in a single call. The helpers append low byte first, as the format requires,
 * whatever the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
void Put16(std::vector<char>& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}
void Put32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  const uint32_t rate = AudioClip::kSampleRate;
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::vector<char> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // This size leaves out the first 8 bytes (tag and size itself): 44 - 8 = 36.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);        // PCM header size
  Put16(b, 1);         // PCM
  Put16(b, 1);         // mono
  Put32(b, rate);
  Put32(b, rate * 2);  // bytes per second
  Put16(b, 2);         // bytes per frame
  Put16(b, 16);        // bits per sample
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : clip.samples) {
    // clamp lets NaN through, so non-finite samples become silence first.
    float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // The unsigned cast keeps the bit pattern: -1.0 gives -32767, stored as 01 80.
    Put16(b, uint16_t(int16_t(std::lround(c * 32767.0f))));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(b.data(), std::streamsize(b.size()));
  if (!out) {
    Log::Warning("[WavFile] cannot write " + path + " (skipped)");
    return false;
  }
  return true;
}

}  // namespace engine
