#pragma once
// Small blocks kept for reuse on the thread that freed them: what the frame loop makes and drops over and
// over (delayed calls, routine frames) then costs no trip to the heap once it is warm. Blocks above
// kMaxPooled bytes go straight to the heap.
#include <cstddef>
#include <new>

namespace engine {

namespace block_pool {
constexpr std::size_t kGrain = 16, kMaxPooled = 1024;
void* Allocate(std::size_t bytes);
// `bytes` as given to Allocate.
void Free(void* p, std::size_t bytes) noexcept;
// False in builds with AddressSanitizer: every block then goes to the heap, so a freed one is still caught.
bool Pooling();
}  // namespace block_pool

// A standard allocator over the block pool (for std::allocate_shared and containers of small nodes).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(block_pool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { block_pool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine
