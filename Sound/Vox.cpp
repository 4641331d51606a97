/*
 * Drives up to 16 foreign objects through their tables of function pointers, all held in one
 * global set without locking. VoxInit loads the library and fills the set, the calls by index find
 * their object through ObjectAt and jump through its slots, and VoxRelease empties the set so that
 * VoxInit can run again.
 */
#include "Sound/Vox.h"

#include "Platform/PlatDynLib.h"

#include <cmath>
#include <string>

namespace {

struct Vox {
    plat::DynLib* library = nullptr;
    VoxObject* objects[kVoxMaxObjects] = {};
    int32_t count = 0;
    std::string libraryName = kVoxLibrary;
};

Vox g_vox;

VoxObject* ObjectAt(int32_t index) {
    return index >= 0 && index < g_vox.count ? g_vox.objects[index] : nullptr;
}

// Every entry the calls here use is filled; the library is outside this program, so a
// missing one is refused up front instead of being jumped through later.
bool HasCalledSlots(const VoxObject* o) {
    const VoxInterface* t = o->vtbl;
    return t && t->slot0 && t->slot1 && t->slot2 && t->slot3 && t->slot9 && t->slot10 && t->slot11;
}

} // namespace

bool VoxInit(int32_t count) {
    if (count < 0 || count > kVoxMaxObjects) return false;
    VoxRelease();
    plat::DynLib* library = plat::LoadLibrary(g_vox.libraryName.c_str());
    if (!library) return false;
    auto create = reinterpret_cast<VoxCreateFn>(plat::GetProcAddress(library, kVoxCreateExport));
    if (!create) {
        plat::FreeLibrary(library);
        return false;
    }
    // Stored before the first object is made, so that VoxRelease can free the library when the
    // loop fails.
    g_vox.library = library;
    for (int32_t i = 0; i < count; ++i) {
        VoxObject* o = create();
        if (o && !HasCalledSlots(o)) {
            // The objects made so far are ended; this one cannot be relied on to end.
            VoxRelease();
            return false;
        }
        // A null object still takes an index, so the later ones keep theirs.
        g_vox.objects[g_vox.count++] = o;
    }
    return true;
}

void VoxPlay(int32_t index, intptr_t argument) {
    VoxObject* o = ObjectAt(index);
    if (!o) return;
    o->vtbl->slot3(o);
    o->vtbl->slot0(o, argument);
    o->vtbl->slot1(o);
}

bool VoxIsBusy(int32_t index) {
    VoxObject* o = ObjectAt(index);
    if (!o) return false;
    const double a = o->vtbl->slot10(o);
    const double b = o->vtbl->slot11(o);
    // Values 10.0 and 10.5 read as idle, 10.0 and 12.0 as busy.
    return a < 0 || b < 0 || std::fabs(a - b) > 1.0;
}

void VoxRelease() {
    for (int32_t i = 0; i < g_vox.count; ++i) {
        // The objects end before the library is freed, because their entry points are code inside
        // it.
        if (VoxObject* o = g_vox.objects[i]) o->vtbl->slot9(o);
        g_vox.objects[i] = nullptr;
    }
    g_vox.count = 0;
    if (g_vox.library) plat::FreeLibrary(g_vox.library);
    g_vox.library = nullptr;
}

void VoxCallSlot0(int32_t index, intptr_t argument) {
    if (VoxObject* o = ObjectAt(index)) o->vtbl->slot0(o, argument);
}

void VoxCallSlot1(int32_t index) {
    if (VoxObject* o = ObjectAt(index)) o->vtbl->slot1(o);
}

void VoxCallSlot2(int32_t index) {
    if (VoxObject* o = ObjectAt(index)) o->vtbl->slot2(o);
}

void VoxCallSlot3(int32_t index) {
    if (VoxObject* o = ObjectAt(index)) o->vtbl->slot3(o);
}

void VoxSetLibraryName(const char* name) {
    g_vox.libraryName = name ? name : kVoxLibrary;
}
