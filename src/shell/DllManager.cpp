/*
 * Keeps the loaded plug-in libraries in a fixed table of up to 15 and unloads them, asking each
 * one first through its optional CanClose export. Entries are never removed: an unloaded library
 * keeps its name with a null handle. Its slot is not reused and Count still includes it.
 */
#include "shell/DllManager.h"

namespace pelmora {


namespace {

using TCanCloseFunction = bool (*)();
using TCloseDllFunction = void (*)();

}  // namespace

TDllManager::~TDllManager()
{
    for (int i = 0; i < mCount; ++i)
        if (mEntries[i].Handle)
            UnloadDll(mEntries[i].Handle, true);
    mCount = 0;
}

bool TDllManager::LoadDll(const std::string& fileName)
{
    // A full table refuses the load. Names are not compared, so one file may take two slots.
    if (mCount >= Capacity)
        return false;
    TLibraryHandle library = LoadSharedLibrary(fileName);
    if (!library)
        return false;
    mEntries[mCount++] = {fileName, library};
    return true;
}

bool TDllManager::UnloadDll(TLibraryHandle library, bool force)
{
    bool canClose = true;
    // A library without CanClose counts as agreeing.
    if (auto canCloseFunction = reinterpret_cast<TCanCloseFunction>(FindLibrarySymbol(library, "CanClose")))
        canClose = canCloseFunction();
    if (!canClose && !force)
        return false;
    if (auto closeDll = reinterpret_cast<TCloseDllFunction>(FindLibrarySymbol(library, "CloseDll")))
        closeDll();
    UnloadSharedLibrary(library);
    // Every entry holding this handle is cleared, so the destructor skips it.
    for (int i = 0; i < mCount; ++i)
        if (mEntries[i].Handle == library)
            mEntries[i].Handle = nullptr;
    return true;
}

}  // namespace pelmora
