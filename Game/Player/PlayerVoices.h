#pragma once
// The player side's sounds: each character's loops of the effect bank and the voice table
// of the voice bank.
#include "Game/Core/SoundCalls.h" // kVoiceBankVoices, the voices a playing one is looked for among

#include <cstdint>
#include <span>

// Voice kinds.
enum PlayerVoiceKind : int32_t { kVoiceCall = 0, kVoiceMiss = 1, kVoiceDeath = 2 };

// The loop sounds of a character (none for a character outside 0..9).
std::span<const int32_t> CharacterLoopSounds(int32_t character);
// The two voices of a kind for a character; null when it has none.
const int32_t* CharacterVoices(int32_t kind, int32_t character);
