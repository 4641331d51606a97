/*
 * Loads settings from fuzzed bytes and aborts when a checked field is out of range.
 */
#include "Game/Core/GameSettings.h"
#include "fuzz/Core/FuzzSaveFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEachSaveForm("VEL3.dat", data, size, [] {
        // Made anew for each load, so the repaired form inherits nothing from the first.
        GameSettings s;
        LoadSettings(s);
        // Whatever was loaded indexes the readers' tables safely.
        if (s.difficulty < 0 || s.difficulty > 4 || s.lifeCharge < 0 || s.lifeCharge > 4 ||
            s.windowSize < 0 || s.windowSize > 4 || s.screenMode < 0 || s.screenMode > 8 ||
            s.gameMode < 0 || s.gameMode > 1 || s.coinsPerCredit < 1)
            std::abort();
    });
    return 0;
}
