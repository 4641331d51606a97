#pragma once
// Libraries bound at run time: open a shared library by name, look up its entry points and
// close it again. A library that cannot be opened or an entry point it lacks gives null.
namespace plat {

struct DynLib;

// Searches the system's library path for name (a file name such as "libfoo.so.1") or opens
// the path given; null when it cannot be loaded.
DynLib* LoadLibrary(const char* name);
// The address of the exported symbol, or null when lib is null or lacks it.
void* GetProcAddress(DynLib* lib, const char* symbol);
// Closes a library from LoadLibrary; true on success, false for null or a failed close.
bool FreeLibrary(DynLib* lib);

} // namespace plat
