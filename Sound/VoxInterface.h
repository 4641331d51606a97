#pragma once
// The objects that the voice library's "CreateVox" makes: each starts with its table of
// entry points, and every entry takes the object first. Only the slots the back end calls
// have a shape here; 4 to 8 are never called.
#include <cstdint>

struct VoxObject;

struct VoxInterface {
    void (*slot0)(VoxObject* self, intptr_t argument);
    void (*slot1)(VoxObject* self);
    void (*slot2)(VoxObject* self);
    void (*slot3)(VoxObject* self);
    void (*slot4to8[5])(VoxObject* self);
    void (*slot9)(VoxObject* self); // the object's end
    float (*slot10)(VoxObject* self);
    float (*slot11)(VoxObject* self);
};

struct VoxObject {
    const VoxInterface* vtbl;
};

// The export, called once per object.
using VoxCreateFn = VoxObject* (*)();
inline constexpr const char* kVoxCreateExport = "CreateVox";
