#pragma once

#include "platform/SharedLibrary.h"

#include <array>
#include <cstdint>
#include <string>

namespace pelmora {

// One plug-in library the manager holds.
struct TDllData
{
    std::string Name;
    TLibraryHandle Handle = nullptr;
};

// Holds up to 15 plug-in libraries and unloads them at the end of the run. A library may export
// `CanClose` (bool(), true when it agrees to be unloaded) and `CloseDll` (void(), its tidying up).
// The program loads no plug-in of its own.
class TDllManager
{
public:
    static constexpr int Capacity = 15;

    TDllManager() = default;
    // Unloads every registered library, forced.
    ~TDllManager();
    TDllManager(const TDllManager&) = delete;
    TDllManager& operator=(const TDllManager&) = delete;

    // Loads a library and registers it; false when it cannot be loaded or the table is full.
    bool LoadDll(const std::string& fileName);

    // Asks the library whether it can close; unless it agrees or `force` is set, it stays loaded.
    // Otherwise it is told to tidy up and unloaded. True when it was unloaded.
    bool UnloadDll(TLibraryHandle library, bool force);

    std::int32_t Count() const { return mCount; }
    const TDllData& Entry(int index) const { return mEntries.at(static_cast<std::size_t>(index)); }

private:
    std::int32_t mCount = 0;
    std::array<TDllData, Capacity> mEntries;
};


}  // namespace pelmora
