#pragma once
// A second voice back end beside the music channels, over the objects of the library
// "Vox.dll" (bound at run time; no such library exists on this system, so VoxInit fails
// there). Main thread only.
#include "Sound/VoxInterface.h"

#include <cstdint>

inline constexpr int32_t kVoxMaxObjects = 16;
inline constexpr const char* kVoxLibrary = "Vox.dll";

// Loads the library and makes count objects with its "CreateVox"; false for a count below
// 0 or above kVoxMaxObjects, a library that cannot be loaded, one without the export, or
// one that makes an object lacking an entry these calls use (then the objects made before
// it are released with the library). A set made before is released first, unless the count
// is refused.
bool VoxInit(int32_t count);
// Object index: slot 3, slot 0 with argument, then slot 1.
void VoxPlay(int32_t index, intptr_t argument);
// Slots 10 and 11 of the object: busy when either is negative or they lie more than 1.0
// apart.
bool VoxIsBusy(int32_t index);
// Slot 9 of every object, then the library is freed.
void VoxRelease();
// One slot of one object each.
void VoxCallSlot0(int32_t index, intptr_t argument);
void VoxCallSlot1(int32_t index);
void VoxCallSlot2(int32_t index);
void VoxCallSlot3(int32_t index);
// Calls on an index outside the objects made (or an object the library did not make) do
// nothing; VoxIsBusy gives false.

// Tests: the library file VoxInit loads (null: kVoxLibrary).
void VoxSetLibraryName(const char* name);
