// A stand-in for the voice library: "CreateVox" hands out up to 16 objects whose entry
// points append "object:slot" (and "(argument)" for slot 0) to one log, and whose slots 10
// and 11 give readings the test sets; the test can have objects made from some index on
// lack one entry or their whole table. Loaded by the back end's tests by path.
#include "Sound/VoxInterface.h"

#include <cstring>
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

// The table of the objects from g_lackingFrom on: kTable with entry g_lackingSlot cleared,
// or none at all for a slot outside 0..11. The entries are twelve pointers in slot order.
static_assert(sizeof(VoxInterface) == 12 * sizeof(void*));
VoxInterface g_lacking;
int g_lackingFrom = 16;
int g_lackingSlot = -1;

const VoxInterface* TableFor(int object) {
    if (object < g_lackingFrom) return &kTable;
    if (g_lackingSlot < 0 || g_lackingSlot > 11) return nullptr;
    g_lacking = kTable;
    std::memset(reinterpret_cast<char*>(&g_lacking) + g_lackingSlot * sizeof(void*), 0,
                sizeof(void*));
    return &g_lacking;
}

} // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT VoxObject* CreateVox() {
    if (g_created == 16) return nullptr;
    FakeVox& o = g_objects[g_created];
    o = FakeVox{{TableFor(g_created)}, g_created, {0.0f, 0.0f}};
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
    g_lackingFrom = 16;
    g_lackingSlot = -1;
}
// Objects made from index object on lack entry slot (outside 0..11: their table).
FAKE_EXPORT void FakeVoxLackFrom(int object, int slot) {
    g_lackingFrom = object;
    g_lackingSlot = slot;
}
FAKE_EXPORT void FakeVoxSetReadings(int object, float slot10, float slot11) {
    g_objects[object].readings[0] = slot10;
    g_objects[object].readings[1] = slot11;
}
