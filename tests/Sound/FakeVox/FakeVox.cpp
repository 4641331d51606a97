// A stand-in for the voice library: "CreateVox" hands out up to 16 objects whose entry
// points append "object:slot" (and "(argument)" for slot 0) to one log, and whose slots 10
// and 11 give readings the test sets. Loaded by the back end's tests by path.
#include "Sound/VoxInterface.h"

#include <string>

namespace {

struct FakeVox {
    VoxObject base;
    int id;
    float readings[2];
};

std::string g_log;
FakeVox g_objects[16];
int g_created = 0;

FakeVox* Of(VoxObject* self) {
    return reinterpret_cast<FakeVox*>(self);
}

void Note(VoxObject* self, int slot, const std::string& extra = "") {
    if (!g_log.empty()) g_log += ' ';
    g_log += std::to_string(Of(self)->id) + ':' + std::to_string(slot) + extra;
}

void Slot0(VoxObject* self, intptr_t argument) {
    Note(self, 0, '(' + std::to_string(argument) + ')');
}
void Slot1(VoxObject* self) {
    Note(self, 1);
}
void Slot2(VoxObject* self) {
    Note(self, 2);
}
void Slot3(VoxObject* self) {
    Note(self, 3);
}
void Unused(VoxObject* self) {
    Note(self, -1);
}
void Slot9(VoxObject* self) {
    Note(self, 9);
}
float Slot10(VoxObject* self) {
    Note(self, 10);
    return Of(self)->readings[0];
}
float Slot11(VoxObject* self) {
    Note(self, 11);
    return Of(self)->readings[1];
}

const VoxInterface kTable = {
    Slot0, Slot1, Slot2, Slot3, {Unused, Unused, Unused, Unused, Unused}, Slot9, Slot10, Slot11,
};

} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT VoxObject* CreateVox() {
    if (g_created == 16) return nullptr;
    FakeVox& o = g_objects[g_created];
    o = FakeVox{{&kTable}, g_created, {0.0f, 0.0f}};
    ++g_created;
    return &o.base;
}

// The calls since the last reset, and how many objects were made.
FAKE_EXPORT const char* FakeVoxLog() {
    return g_log.c_str();
}
FAKE_EXPORT int FakeVoxCreated() {
    return g_created;
}
FAKE_EXPORT void FakeVoxReset() {
    g_log.clear();
    g_created = 0;
}
FAKE_EXPORT void FakeVoxSetReadings(int object, float slot10, float slot11) {
    g_objects[object].readings[0] = slot10;
    g_objects[object].readings[1] = slot11;
}
