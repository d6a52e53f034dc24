#pragma once

// Storage for the rows of the tables. A large job holds hundreds of thousands of rows, each a block of
// its own (rows keep their address while others come and go); taken one by one from the system's
// allocator, their memory comes in small pages, each of which the system must map on first use, and
// that costs more than reading the file they come from. The rows of one record type come instead from
// blocks of a few megabytes, asked of the system for huge pages and cut into slots; a freed slot
// serves the next row, and a block whose rows are all freed goes back to the system.

#include <cstddef>
#include <new>

namespace pelmora {

class TRowPool
{
public:
    // Slots of `rowSize` bytes, each aligned as a row needs (a power of two): no more, so that a
    // table of many rows takes no memory it does not use.
    explicit TRowPool(std::size_t rowSize, std::size_t rowAlignment = alignof(std::max_align_t));
    // Gives the blocks back to the system: no row of the pool may be left.
    ~TRowPool();
    TRowPool(const TRowPool&) = delete;
    TRowPool& operator=(const TRowPool&) = delete;

    // A slot for one row; throws std::bad_alloc when the system has no memory left.
    void* Allocate();
    // Gives back a slot of this pool.
    void Free(void* row) noexcept;

private:
    struct TState;
    TState* mState;
};

// The pool of the rows of type T, made on first use and never destroyed: rows may outlive every other
// object of the program.
template <class T>
TRowPool& RowPoolOf()
{
    static TRowPool& pool = *new TRowPool(sizeof(T), alignof(T));
    return pool;
}

// The class allocation of a row type: its own size from its pool (a larger object of a derived type
// from the system).
template <class T>
void* AllocateRow(std::size_t size)
{
    return size == sizeof(T) ? RowPoolOf<T>().Allocate() : ::operator new(size);
}

template <class T>
void FreeRow(void* row, std::size_t size) noexcept
{
    if (size == sizeof(T))
        RowPoolOf<T>().Free(row);
    else
        ::operator delete(row);
}

}  // namespace pelmora
