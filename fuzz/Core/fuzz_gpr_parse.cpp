#include "Game/Core/GparamRsc.h"
#include "Game/Core/TextScanner.h"

#include <cstdlib>

namespace {
int32_t g_volumes[kTrackVolumeCount];
void SetVolume(int32_t index, int32_t level) {
    if (index < 0 || index >= kTrackVolumeCount) std::abort();
    g_volumes[index] = level;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the game mode the stage-5 scores follow.
    const int32_t mode = data[0] & 1;
    const char* text = reinterpret_cast<const char*>(data + 1);
    GameParamBlock block;
    SetGameParameterDefaults(block, SetVolume);
    ReadGameParameters(text, size - 1, block, mode, SetVolume, "fuzz");

    static BossListStorage store;
    BossParamLists lists = store.Lists();
    PublishBossTables(block, lists);

    // The scanner on its own: every token of every line.
    TextScanner scan(text, size - 1);
    char token[kScanTokenSize];
    while (scan.ReadLine() >= 0)
        for (int32_t i = 0; i < 4 && scan.ReadToken(token) >= 0; ++i) {
        }
    return 0;
}
