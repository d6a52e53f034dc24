/*
 * Wraps the POSIX dynamic loader, answering nullptr or false for a null handle.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace pelmora {

TLibraryHandle LoadSharedLibrary(const std::string& fileName)
{
    // RTLD_NOW resolves every symbol now, so an unresolved one fails the load itself.
    return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindLibrarySymbol(TLibraryHandle library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

bool UnloadSharedLibrary(TLibraryHandle library)
{
    return library && dlclose(library) == 0;
}

}  // namespace pelmora
