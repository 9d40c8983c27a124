#pragma once
// Rasters kept on disk between runs: a level's art is read back instead of parsed and drawn again.
// An entry is named by a hash of the SVG's bytes and what was made of them (pixel size, variant), so a
// changed file never meets an old picture. Every entry carries a checksum: a truncated, corrupt or
// foreign file is simply a miss (the caller rasterizes and stores again). Writes go to a temporary file
// renamed into place, so a reader never sees half a file, even from another process. Writes run on a
// worker thread (a first run does not wait for the disk); Flush waits for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RasterCache {
 public:
  // An empty folder turns the cache off (every Load misses, Store does nothing).
  explicit RasterCache(std::string folder = {});
  bool On() const { return !folder_.empty(); }
  const std::string& Folder() const { return folder_; }

  // Pixels are 0xAARRGGBB words, w * h of them, rows top to bottom.
  bool Load(uint64_t svg, int w, int h, uint32_t variant, std::vector<uint32_t>& out) const;
  // The same straight into w * h words at dst (a texture's own memory); false leaves them undefined.
  bool LoadInto(uint64_t svg, int w, int h, uint32_t variant, uint32_t* dst) const;
  void Store(uint64_t svg, int w, int h, uint32_t variant, std::vector<uint32_t> px) const;
  // The SVG's natural size, so a cached picture needs no parse at all.
  bool LoadSize(uint64_t svg, Vec2& natural) const;
  void StoreSize(uint64_t svg, Vec2 natural) const;

  // Waits until every entry stored so far is on disk (or given up).
  static void Flush();

  // 64-bit FNV-1a over the bytes.
  static uint64_t Hash(const void* data, size_t bytes);
  // The file an entry lives in (tests corrupt it on purpose).
  std::string PathOf(uint64_t svg, int w, int h, uint32_t variant) const;

 private:
  bool Read(const std::string& path, uint64_t svg, int w, int h, uint32_t variant, void* payload, size_t bytes) const;
  void Write(const std::string& path, uint64_t svg, int w, int h, uint32_t variant, std::vector<uint32_t> payload) const;
  std::string folder_;
};

}  // namespace engine
