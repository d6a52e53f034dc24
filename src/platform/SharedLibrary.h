#pragma once

#include <string>

namespace pelmora {

// A loaded plug-in library: the handle of the dynamic loader and its lookups.
using TLibraryHandle = void*;

TLibraryHandle LoadSharedLibrary(const std::string& fileName);
void* FindLibrarySymbol(TLibraryHandle library, const char* name);  // nullptr when absent
bool UnloadSharedLibrary(TLibraryHandle library);

}  // namespace pelmora
