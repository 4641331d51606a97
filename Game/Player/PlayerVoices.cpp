/*
 * Answers which sounds belong to a character from constant tables: loops by direct index, voices
 * by a search on character and kind. Both functions return views into those tables, so callers own
 * nothing.
 */
#include "Game/Player/PlayerVoices.h"

#include "Game/Core/Characters.h"
#include "Game/Core/SoundEffects.h"

namespace {

constexpr int32_t kLoops1[] = {0x25, 0x26};
constexpr int32_t kLoops2[] = {kSeZalineVelnoBeam};
constexpr int32_t kLoops3[] = {0x35};
constexpr int32_t kLoops4[] = {0x31, 0x4C, 0x4D};
constexpr int32_t kLoops5[] = {0x30};
constexpr int32_t kLoops6[] = {0x20};
constexpr int32_t kLoops7[] = {0x21, 0x22};
constexpr int32_t kLoops8[] = {kSeTimeStopLoop};
constexpr int32_t kLoops9[] = {0x3A, 0x77};
// Indexed by character number, so the order of the entries matters; character 0 has no loops.
const std::span<const int32_t> kLoops[kCharacterCount] = {
    {}, kLoops1, kLoops2, kLoops3, kLoops4, kLoops5, kLoops6, kLoops7, kLoops8, kLoops9};

struct VoiceRow {
    int32_t character;
    int32_t voices[3][2]; // by kind; -1 none
};
constexpr VoiceRow kVoices[] = {
    {kCharacterVaro, {{0, 1}, {2, 3}, {4, 5}}},
    {kCharacterZaline, {{6, 7}, {8, 9}, {10, 11}}},
    {kCharacterOspel, {{-1, -1}, {16, 17}, {18, 19}}},
};

} // namespace

std::span<const int32_t> CharacterLoopSounds(int32_t character) {
    return character >= 0 && character < kCharacterCount ? kLoops[character]
                                                         : std::span<const int32_t>{};
}

const int32_t* CharacterVoices(int32_t kind, int32_t character) {
    if (kind < 0 || kind > 2) return nullptr;
    for (const VoiceRow& row : kVoices)
        if (row.character == character && row.voices[kind][0] >= 0) return row.voices[kind];
    return nullptr;
}
