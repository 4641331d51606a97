#pragma once
// The player side's sounds: each character's loops of the effect bank and the voice table
// of the voice bank.
#include <cstdint>
#include <span>

// The voice bank's voices a playing voice is looked for among.
inline constexpr int32_t kVoiceBankVoices = 28;

// Voice kinds.
enum PlayerVoiceKind : int32_t { kVoiceCall = 0, kVoiceMiss = 1, kVoiceDeath = 2 };

// The loop sounds of a character (none for a character outside 0..9).
std::span<const int32_t> CharacterLoopSounds(int32_t character);
// The two voices of a kind for a character; null when it has none.
const int32_t* CharacterVoices(int32_t kind, int32_t character);
