#pragma once
// Freed memory handed back to the system. glibc keeps the pages of freed blocks inside its heap (a
// screen's pictures freed under blocks still alive stay resident: after a new player's road to the hub,
// 23 MB of a 34 MB heap were free), so once enough was freed since the last time, the free pages of
// every arena are returned at a frame's end (malloc_trim). Main thread only.

#include <cstdint>

namespace engine::render {

class HeapTrim {
public:
    // Blocks from this size up get pages of their own, given back when freed. glibc otherwise raises the
    // bound to the largest block freed so far, after which pictures and label bitmaps come from the heap
    // and leave it fragmented over a long session. Call once, before the game allocates.
    static void KeepLargeBlocksApart(int bytes = 128 << 10);

    explicit HeapTrim(uint64_t threshold = 4ull << 20) : threshold_(threshold) {}
    static HeapTrim& Shared();

    void Freed(uint64_t bytes) noexcept { pending_ += bytes; }
    // At a frame's end: trims when at least the threshold was freed since the last trim; true when it did.
    bool Settle();

    uint64_t pending() const noexcept { return pending_; }
    uint64_t trims() const noexcept { return trims_; }

private:
    uint64_t threshold_;
    uint64_t pending_ = 0;
    uint64_t trims_ = 0;
};

}  // namespace engine::render
