#include "engine/core/BlockPool.h"

#include <cstdint>

namespace engine::block_pool {

namespace {
constexpr std::size_t kClasses = kMaxPooled / kGrain;
constexpr int kKeepPerClass = 4096;  // beyond this a freed block goes back to the heap

struct FreeBlock {
  FreeBlock* next;
};

// Trivially destroyed, so blocks freed by other thread-exit and static destructors after the drain below
// still find it: those go straight to the heap.
struct Lists {
  FreeBlock* head[kClasses];
  int count[kClasses];
  bool drained;
};
thread_local Lists t_lists{};

struct Drain {
  ~Drain() {
    Lists& l = t_lists;
    l.drained = true;
    for (std::size_t k = 0; k < kClasses; ++k)
      while (FreeBlock* b = l.head[k]) {
        l.head[k] = b->next;
        ::operator delete(b);
      }
  }
};
thread_local Drain t_drain;

// Under the address sanitizer every block comes from the heap, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

// 1..kMaxPooled bytes -> 0..kClasses-1.
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
}  // namespace

bool Pooling() { return kPooling; }

void* Allocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (!kPooling || bytes > kMaxPooled) return ::operator new(bytes);
  (void)&t_drain;  // makes sure this thread drains its lists when it ends
  const std::size_t k = ClassOf(bytes);
  Lists& l = t_lists;
  if (FreeBlock* b = l.head[k]) {
    l.head[k] = b->next;
    --l.count[k];
    return b;
  }
  return ::operator new((k + 1) * kGrain);
}

void Free(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (!kPooling || bytes > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  const std::size_t k = ClassOf(bytes);
  Lists& l = t_lists;
  if (l.drained || l.count[k] >= kKeepPerClass) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = l.head[k];
  l.head[k] = b;
  ++l.count[k];
}

}  // namespace engine::block_pool
