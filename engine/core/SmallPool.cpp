/*
 * Serves blocks of up to 512 bytes from per-thread free lists, one list per size class, and passes
 * larger requests to the global operator new. An empty list is refilled by cutting up a new chunk;
 * only that step and the byte count take the mutex. The size alone decides where a block belongs,
 * so deallocate must get the size that allocate got.
 */
#include "engine/core/SmallPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CORVALIN_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CORVALIN_POOL_BYPASS 1
#endif
#endif

namespace engine::small_pool {

#ifdef CORVALIN_POOL_BYPASS

void* allocate(std::size_t size) { return ::operator new(size); }
void deallocate(void* block, std::size_t) noexcept { ::operator delete(block); }
std::size_t reservedBytes() { return 0; }

#else

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    // Stored in the free block's own first bytes, so the list needs no extra memory but overwrites
    // what the caller left there.
    FreeBlock* next;
};

// Chunks live as long as the program, reachable from here, so leak checkers see no loss.
struct ChunkStore {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    std::byte* newChunk() {
        std::lock_guard lock(mutex);
        chunks.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        return chunks.back().get();
    }
};

ChunkStore& chunkStore() {
    static ChunkStore* store = new ChunkStore;  // never destroyed: blocks may be freed at exit
    return *store;
}

thread_local std::array<FreeBlock*, kClasses> freeLists{};

// Rounds up to whole grains, counted from zero: with a grain of 16, sizes 1 to 16 give class 0 and
// 17 gives class 1.
std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

void refill(std::size_t cls) {
    std::size_t blockBytes = (cls + 1) * kGrain;
    std::byte* chunk = chunkStore().newChunk();
    std::size_t count = kChunkBytes / blockBytes;
    FreeBlock* head = freeLists[cls];
    // Linking from the last block down leaves the lowest address at the head. Of 48-byte blocks
    // 1365 fit, and the last 16 bytes stay unused.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = head;
        head = block;
    }
    freeLists[cls] = head;
}

}  // namespace

std::size_t reservedBytes() {
    ChunkStore& store = chunkStore();
    std::lock_guard lock(store.mutex);
    return store.chunks.size() * kChunkBytes;
}

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    std::size_t cls = classOf(size);
    if (!freeLists[cls]) refill(cls);
    FreeBlock* block = freeLists[cls];
    freeLists[cls] = block->next;
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t cls = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[cls];
    freeLists[cls] = freed;
}

#endif

}  // namespace engine::small_pool
