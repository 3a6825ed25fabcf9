#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Free lists of small blocks for the objects the tower makes and drops by the thousand (objects,
// components, their little lists). A freed block goes back to the list of the thread that frees
// it; the blocks themselves are kept for reuse, never given back. Under a sanitizer every block is
// an ordinary allocation, so use after free is still caught.
namespace small_pool {

// Blocks of up to 512 bytes come from the lists; a larger one is an ordinary allocation.
void* allocate(std::size_t size);
// A block goes back with the size it was allocated with: the size picks its list (or, above 512
// bytes, ordinary delete), so a wrong size puts it on another list.
void deallocate(void* block, std::size_t size) noexcept;
// Bytes held in chunks, in use or free; zero under a sanitizer.
std::size_t reservedBytes();

}  // namespace small_pool

// A standard allocator over the small pool, for containers and shared objects.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks are max_align_t aligned");
        return static_cast<T*>(small_pool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { small_pool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// Class-scope allocation through the pool, for a base class whose derived classes are many.
struct PoolAllocated {
    static void* operator new(std::size_t size) { return small_pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { small_pool::deallocate(block, size); }
    // Over-aligned classes keep the ordinary aligned allocation.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

}  // namespace engine
