#include "model/RowPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace pelmora {
namespace {

constexpr std::size_t kBlockSize = std::size_t{4} << 20;  // a multiple of the 2 MiB huge page

// Under AddressSanitizer every row is a block of its own, so the sanitizer still sees each one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// A block is aligned to its size, so the block of a slot is its address with the low bits cleared. Its
// first slot holds this header.
struct TBlock
{
    void* FreeSlots = nullptr;  // a list through the first word of each free slot
    char* Unused = nullptr;     // slots from here on were never handed out
    char* End = nullptr;
    std::size_t Live = 0;       // slots handed out
};

TBlock* BlockOf(void* slot)
{
    return reinterpret_cast<TBlock*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockSize - 1));
}

bool HasRoom(const TBlock* block, std::size_t slotSize)
{
    return block->FreeSlots || block->Unused + slotSize <= block->End;
}

// A block of fresh memory aligned to its size, the system asked to back it with huge pages.
TBlock* MapBlock(std::size_t slotSize)
{
    const std::size_t length = 2 * kBlockSize;
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kBlockSize - 1) & ~(kBlockSize - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + length - (aligned + kBlockSize); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + kBlockSize), tail);
    madvise(reinterpret_cast<void*>(aligned), kBlockSize, MADV_HUGEPAGE);  // a hint: refused is no failure
    auto* block = new (reinterpret_cast<void*>(aligned)) TBlock;
    block->Unused = reinterpret_cast<char*>(aligned) + slotSize;  // the header takes the first slot
    block->End = reinterpret_cast<char*>(aligned) + kBlockSize;
    return block;
}

// A free slot holds a pointer and the first slot the block's header: a slot is never smaller or
// less aligned than they need.
std::size_t SlotSizeFor(std::size_t rowSize, std::size_t rowAlignment)
{
    const std::size_t alignment = std::max({rowAlignment, alignof(void*), alignof(TBlock)});
    return (std::max(rowSize, sizeof(TBlock)) + alignment - 1) / alignment * alignment;
}

}  // namespace

struct TRowPool::TState
{
    TState(std::size_t rowSize, std::size_t rowAlignment)
        : RowSize(rowSize), RowAlignment{rowAlignment}, SlotSize(SlotSizeFor(rowSize, rowAlignment))
    {
    }

    std::size_t RowSize;
    std::align_val_t RowAlignment;
    std::size_t SlotSize;
    std::mutex Mutex;
    std::vector<TBlock*> Blocks;
    TBlock* Current = nullptr;

    TBlock* BlockWithRoom()
    {
        if (Current && HasRoom(Current, SlotSize))
            return Current;
        const auto room = std::find_if(Blocks.begin(), Blocks.end(),
                                       [this](const TBlock* block) { return HasRoom(block, SlotSize); });
        if (room != Blocks.end())
            return Current = *room;
        Blocks.push_back(MapBlock(SlotSize));
        return Current = Blocks.back();
    }
};

TRowPool::TRowPool(std::size_t rowSize, std::size_t rowAlignment)
    : mState(new TState(rowSize, rowAlignment))
{
}

TRowPool::~TRowPool()
{
    for (TBlock* block : mState->Blocks)
        munmap(block, kBlockSize);
    delete mState;
}

void* TRowPool::Allocate()
{
    if (!kPooled)
        return ::operator new(mState->RowSize, mState->RowAlignment);
    const std::lock_guard lock(mState->Mutex);
    TBlock* block = mState->BlockWithRoom();
    ++block->Live;
    if (void* slot = block->FreeSlots) {
        block->FreeSlots = *static_cast<void**>(slot);
        return slot;
    }
    void* slot = block->Unused;
    block->Unused += mState->SlotSize;
    return slot;
}

void TRowPool::Free(void* row) noexcept
{
    if (!row)
        return;
    if (!kPooled)
        return ::operator delete(row, mState->RowAlignment);
    const std::lock_guard lock(mState->Mutex);
    TBlock* block = BlockOf(row);
    *static_cast<void**>(row) = block->FreeSlots;
    block->FreeSlots = row;
    if (--block->Live == 0 && block != mState->Current) {
        mState->Blocks.erase(std::find(mState->Blocks.begin(), mState->Blocks.end(), block));
        munmap(block, kBlockSize);
    }
}

}  // namespace pelmora
