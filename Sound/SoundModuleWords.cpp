/*
 * Stores the setters' values in file-local globals without locks or atomics, checking a scale's
 * index against the array first.
 */
#include "Sound/SoundModuleWords.h"

namespace {
int32_t g_moduleWord = 1;
int32_t g_moduleScale[kSoundModuleScales] = {65536, 65536};
} // namespace

void SoundEmptyEntryA() {}

void SoundEmptyEntryB() {}

void SoundSetModuleWord(int32_t word) {
    g_moduleWord = word;
}

void SoundSetModuleScale(int32_t which, int32_t scale) {
    if (which >= 0 && which < kSoundModuleScales) g_moduleScale[which] = scale;
}
