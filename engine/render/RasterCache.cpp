/*
 * Keeps pixel rasters and natural sizes in one file each, a fixed header followed by the payload.
 * Loading derives the path from the key, then believes the file only if its header repeats that
 * key and its checksum matches. Storing builds the header on the calling thread and hands an owned
 * job to a single process-wide writer, which puts it on disk in the background. A failed write is
 * dropped, so the only cost is a later miss. Because the writer is shared, Flush waits for the
 * queued jobs of every RasterCache object.
 */
#include "engine/render/RasterCache.h"

#include <librsvg/rsvg.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr char kMagic[4] = {'P', 'T', 'R', 'C'};
// Bumped when what a raster holds changes; the rasterizer's own version counts too (it may draw
// the same file differently).
constexpr uint32_t kFormat = 1;
// Taken from the librsvg headers at build time. Read demands an exact match, so building against
// another librsvg turns the old entries into misses.
constexpr uint32_t kRasterizer = LIBRSVG_MAJOR_VERSION * 10000 + LIBRSVG_MINOR_VERSION * 100 + LIBRSVG_MICRO_VERSION;
// Load, LoadInto and Store refuse this value, so pixels can't land in a size entry's slot.
constexpr uint32_t kSizeEntry = 0xffffffffu;  // the variant slot of a natural-size entry

// Written to disk as raw memory, in native byte order. The fields fall on their natural alignment
// (16 + 8 + 8 + 16 = 48 bytes), so no padding with random content gets into the file. A changed
// layout needs a new kFormat.
struct Header {
  char magic[4];
  uint32_t format;
  uint32_t rasterizer;
  uint32_t variant;
  uint64_t svg;
  int32_t w, h;
  uint64_t payloadBytes;
  uint64_t checksum;
};

// Word-wise: a level's backdrop is megabytes, and the check runs on every read.
uint64_t Checksum(const void* data, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(data);
  // The length is mixed into the seed, so inputs that differ only in trailing zeros start from
  // different states.
  uint64_t a = 0x9e3779b97f4a7c15ull ^ bytes, b = 0xc2b2ae3d27d4eb4full;
  size_t i = 0;
  // Two lanes take 8 bytes each per round; what is left over, such as the whole 8-byte payload of
  // a size entry, goes through the byte loop.
  for (; i + 16 <= bytes; i += 16) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, p + i + 8, 8);
    a = (a ^ x) * 0x100000001b3ull;
    b = (b ^ y) * 0xff51afd7ed558ccdull;
  }
  for (; i < bytes; ++i) a = (a ^ p[i]) * 0x100000001b3ull;
  a ^= b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2);
  return a ^ (a >> 31);
}
}  // namespace

RasterCache::RasterCache(std::string folder) : folder_(std::move(folder)) {}

uint64_t RasterCache::Hash(const void* data, size_t bytes) { return Fnv1a64(data, bytes); }

std::string RasterCache::PathOf(uint64_t svg, int w, int h, uint32_t variant) const {
  // The longest pixel name, with two 11-character ints and an 8-digit variant, takes 54 bytes with
  // its terminator. Hash 0x1f at 64x32, variant 2, gives "/000000000000001f-64x32-2.px".
  char name[80];
  if (variant == kSizeEntry)
    std::snprintf(name, sizeof name, "/%016llx.size", static_cast<unsigned long long>(svg));
  else
    std::snprintf(name, sizeof name, "/%016llx-%dx%d-%x.px", static_cast<unsigned long long>(svg), w, h, variant);
  return folder_ + name;
}

// A missing file is a silent miss, while a file that fails a check is logged. On failure the
// payload may already be partly or wholly overwritten.
bool RasterCache::Read(const std::string& path, uint64_t svg, int w, int h, uint32_t variant, void* payload,
                       size_t bytes) const {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Header hd{};
  // The order matters: the payload is read only once payloadBytes equals the caller's buffer size,
  // and the checksum runs only over a complete read. The fgetc rejects a file with extra bytes at
  // its end.
  bool ok = std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 4) == 0 && hd.format == kFormat &&
            hd.rasterizer == kRasterizer && hd.variant == variant && hd.svg == svg && hd.w == w && hd.h == h &&
            hd.payloadBytes == bytes && std::fread(payload, 1, bytes, f) == bytes && std::fgetc(f) == EOF &&
            Checksum(payload, bytes) == hd.checksum;
  std::fclose(f);
  if (!ok) Log::Debug("[Render] cached raster " + path + " is not usable; drawing the picture again");
  return ok;
}

namespace {
// Owns copies of all it needs, so the RasterCache that made it may be gone by the time it is
// written.
struct WriteJob {
  std::string folder, path;
  Header header;
  std::vector<uint32_t> payload;
  size_t Bytes() const { return payload.size() * 4; }
};

void WriteNow(const WriteJob& job) {
  std::error_code ec;
  std::filesystem::create_directories(job.folder, ec);
  // The process id keeps two processes from sharing a temporary file, and staying in the same
  // folder lets the rename replace the entry in one step.
  const std::string tmp = job.path + ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Log::Debug("[Render] raster cache " + job.folder + " is not writable");
    return;
  }
  bool ok = std::fwrite(&job.header, sizeof job.header, 1, f) == 1 &&
            std::fwrite(job.payload.data(), 1, job.Bytes(), f) == job.Bytes();
  // fclose comes first so that the file is closed even after a failed fwrite; buffered data may
  // also fail only here.
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(tmp, job.path, ec);
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

// One worker for the process, started on the first write. Past kMaxQueued bytes waiting, a write is
// made at once instead (memory stays bounded).
class Writer {
 public:
  static constexpr size_t kMaxQueued = size_t(64) << 20;
  static Writer& Get() {
    static Writer w;
    return w;
  }
  void Add(WriteJob job) {
    std::unique_lock lock(m_);
    // The job is written on the caller's thread with the lock released, so others can still queue.
    // A job larger than 64 MiB takes this way even when the queue is empty.
    if (queuedBytes_ + job.Bytes() > kMaxQueued) {
      lock.unlock();
      WriteNow(job);
      return;
    }
    // Counted before the move, which empties the payload and would make Bytes() zero.
    queuedBytes_ += job.Bytes();
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }
  void Flush() {
    std::unique_lock lock(m_);
    // An empty queue is not enough: the job being written has already left it, and busy_ stands
    // for that one.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }
  ~Writer() {
    {
      std::lock_guard lock(m_);
      // Set under the lock, so the worker can't check its condition and then sleep through the
      // wake-up. The join then waits while Run writes what is still queued.
      stop_ = true;
      wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, everything written
      WriteJob job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      // The disk work runs unlocked, so Add doesn't wait for it.
      lock.unlock();
      WriteNow(job);
      lock.lock();
      busy_ = false;
      // Subtracted only after the write, so the limit covers the job in flight too.
      queuedBytes_ -= job.Bytes();
      if (jobs_.empty()) idle_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<WriteJob> jobs_;
  size_t queuedBytes_ = 0;
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};
}  // namespace

void RasterCache::Flush() { Writer::Get().Flush(); }

void RasterCache::Write(const std::string& path, uint64_t svg, int w, int h, uint32_t variant,
                        std::vector<uint32_t> payload) const {
  WriteJob job;
  job.folder = folder_;
  job.path = path;
  std::memcpy(job.header.magic, kMagic, 4);
  job.header.format = kFormat;
  job.header.rasterizer = kRasterizer;
  job.header.variant = variant;
  job.header.svg = svg;
  job.header.w = w;
  job.header.h = h;
  job.header.payloadBytes = payload.size() * 4;
  // Must come before the payload is moved into the job.
  job.header.checksum = Checksum(payload.data(), payload.size() * 4);
  job.payload = std::move(payload);
  Writer::Get().Add(std::move(job));
}

// A failed read leaves the vector empty, never half filled; a refused key returns before touching
// it.
bool RasterCache::Load(uint64_t svg, int w, int h, uint32_t variant, std::vector<uint32_t>& out) const {
  if (!On() || w <= 0 || h <= 0 || variant == kSizeEntry) return false;
  out.resize(size_t(w) * size_t(h));
  if (Read(PathOf(svg, w, h, variant), svg, w, h, variant, out.data(), out.size() * 4)) return true;
  out.clear();
  return false;
}

bool RasterCache::LoadInto(uint64_t svg, int w, int h, uint32_t variant, uint32_t* dst) const {
  if (!On() || !dst || w <= 0 || h <= 0 || variant == kSizeEntry) return false;
  return Read(PathOf(svg, w, h, variant), svg, w, h, variant, dst, size_t(w) * size_t(h) * 4);
}

void RasterCache::Store(uint64_t svg, int w, int h, uint32_t variant, std::vector<uint32_t> px) const {
  if (!On() || w <= 0 || h <= 0 || variant == kSizeEntry || px.size() != size_t(w) * size_t(h)) return;
  Write(PathOf(svg, w, h, variant), svg, w, h, variant, std::move(px));
}

bool RasterCache::LoadSize(uint64_t svg, Vec2& natural) const {
  if (!On()) return false;
  float v[2];
  if (!Read(PathOf(svg, 0, 0, kSizeEntry), svg, 0, 0, kSizeEntry, v, sizeof v)) return false;
  // Also turns away NaN, which fails every comparison, and infinity. The caller's value is
  // untouched on any miss.
  if (!(v[0] > 0 && v[1] > 0 && v[0] < std::numeric_limits<float>::max() && v[1] < std::numeric_limits<float>::max()))
    return false;
  natural = {v[0], v[1]};
  return true;
}

void RasterCache::StoreSize(uint64_t svg, Vec2 natural) const {
  if (!On()) return;
  const float v[2] = {natural.x, natural.y};
  // Carries the bits of the two floats in 32-bit words, since Write takes only those; LoadSize
  // reads the same 8 bytes back as floats.
  std::vector<uint32_t> bytes(2);
  std::memcpy(bytes.data(), v, sizeof v);
  Write(PathOf(svg, 0, 0, kSizeEntry), svg, 0, 0, kSizeEntry, std::move(bytes));
}

}  // namespace engine
