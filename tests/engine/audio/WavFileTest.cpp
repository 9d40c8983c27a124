/*
 * Writes a clip to a temporary WAV file, reads it back as raw bytes and checks the header and
 * samples at their fixed offsets, without relying on any reader of the engine's own. A second test
 * covers a path that cannot be opened.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// WAV numbers are stored low byte first; building them from single bytes gives the same result on
// any host byte order.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
int16_t S16(const std::vector<unsigned char>& b, size_t at) { return int16_t(U16(b, at)); }

TEST(WavFile, WritesAPlayableSixteenBitMonoFile) {
  auto path = std::filesystem::temp_directory_path() / ("pt_wav_" + std::to_string(::getpid()) + ".wav");
  AudioClip clip("test", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -7.0f, std::nanf("")});
  ASSERT_TRUE(WriteWav(path.string(), clip));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  ASSERT_EQ(b.size(), 44u + 2 * clip.samples.size());
  EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own 8 bytes: 8 samples give a file of 44 + 16 = 60 bytes, so 52
  // is stored.
  EXPECT_EQ(U32(b, 4), b.size() - 8);
  EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32(b, 16), 16u);      // PCM header
  EXPECT_EQ(U16(b, 20), 1);        // PCM
  EXPECT_EQ(U16(b, 22), 1);        // mono
  EXPECT_EQ(U32(b, 24), 44100u);   // rate
  EXPECT_EQ(U32(b, 28), 88200u);   // bytes per second
  EXPECT_EQ(U16(b, 32), 2);        // block align
  EXPECT_EQ(U16(b, 34), 16);       // bits
  EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(b, 40), 2 * clip.samples.size());
  // Samples scale by 32767 and round, so 0.5 gives 16383.5 and becomes 16384. The scale is the
  // same on both sides, so -1 ends at -32767.
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0};  // clamped, NaN silent
  for (size_t i = 0; i < clip.samples.size(); ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}

TEST(WavFile, UnwritablePathIsLoggedNotThrown) {
  LogCapture log;
  // The parent folder does not exist, so opening the file fails and the caller learns of it from
  // the false result.
  EXPECT_FALSE(WriteWav("/nonexistent-dir/x/y.wav", AudioClip("x", {0.1f})));
  EXPECT_TRUE(log.Contains("[WavFile]", LogLevel::Warning));
}

}  // namespace
