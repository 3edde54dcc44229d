/*
 * Gives coroutine frames 64-byte-stepped blocks from a per-thread arena: first from the free list
 * of the right size, else cut from the current chunk. Allocation and release derive the class from
 * the same frame size, so a block returns to the list it came from. Sizes past the last class use
 * the global heap.
 */
#include "engine/RoutineFrames.h"

#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ORBIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBIT_ASAN 1
#endif
#endif
#if defined(ORBIT_ASAN)
#include <sanitizer/asan_interface.h>
#define ORBIT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ORBIT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ORBIT_POISON(p, n) ((void)(p), (void)(n))
#define ORBIT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace orbit::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16; // blocks of 64, 128 ... 1024 bytes
constexpr std::size_t kChunkBytes = 64 * 1024;

// Chunks on cache-line boundaries, so a frame's first line holds its resume pointer, state and
// locals rather than straddling two lines.
struct ChunkDelete {
    void operator()(std::byte* chunk) const noexcept { ::operator delete[](chunk, std::align_val_t{kGrain}); }
};
using Chunk = std::unique_ptr<std::byte[], ChunkDelete>;

// Overlays the first bytes of a freed block, so the free lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

class Arena {
public:
    ~Arena() {
        // A frame still alive (a routine held past the thread's end) keeps every chunk: freeing
        // them under it would be worse than leaking them.
        if (_live > 0) {
            for (auto& chunk : _chunks)
                (void)chunk.release();
        }
        g_gone = true;
    }
    void* Allocate(std::size_t cls) {
        const std::size_t bytes = (cls + 1) * kGrain;
        ++_live;
        if (FreeBlock* block = _free[cls]) {
            // The link lies inside the poisoned block, so unpoison before reading it.
            ORBIT_UNPOISON(block, bytes);
            _free[cls] = block->next;
            return block;
        }
        // The old chunk's tail is given up, at most 960 bytes, as no block exceeds 1024.
        if (_left < bytes) {
            _chunks.emplace_back(
                static_cast<std::byte*>(::operator new[](kChunkBytes, std::align_val_t{kGrain})));
            _cursor = _chunks.back().get();
            _left = kChunkBytes;
        }
        void* block = _cursor;
        _cursor += bytes;
        _left -= bytes;
        return block;
    }
    void Free(void* frame, std::size_t cls) noexcept {
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = _free[cls];
        _free[cls] = block;
        ORBIT_POISON(block, (cls + 1) * kGrain);
        --_live;
    }
    static inline thread_local bool g_gone = false; // trivially destructible: readable after ~Arena

private:
    FreeBlock* _free[kClasses] = {};
    std::vector<Chunk> _chunks;
    std::byte* _cursor = nullptr;
    std::size_t _left = 0;
    std::size_t _live = 0;
};

thread_local Arena t_arena;

// Rounds up to 64-byte steps, counted from zero: 64 bytes give class 0, 65 give 1, 1024 give 15.
std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

} // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls >= kClasses || Arena::g_gone) return ::operator new(size);
    return t_arena.Allocate(cls);
}

// After ~Arena a small frame is left alone: it may lie inside a kept chunk, which operator delete
// can't take.
void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t cls = ClassOf(size);
    if (cls >= kClasses) {
        ::operator delete(frame);
    } else if (!Arena::g_gone) {
        t_arena.Free(frame, cls);
    }
}

} // namespace orbit::detail
