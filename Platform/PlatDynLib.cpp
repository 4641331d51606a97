#include "Platform/PlatDynLib.h"

#include <dlfcn.h>

namespace plat {

DynLib* LoadLibrary(const char* name) {
    if (!name || !*name) return nullptr;
    // Bound now, so that a library missing one of its own dependencies fails here and not
    // at a later call.
    return static_cast<DynLib*>(dlopen(name, RTLD_NOW | RTLD_LOCAL));
}

void* GetProcAddress(DynLib* lib, const char* symbol) {
    if (!lib || !symbol) return nullptr;
    return dlsym(lib, symbol);
}

bool FreeLibrary(DynLib* lib) {
    return lib && dlclose(lib) == 0;
}

} // namespace plat
