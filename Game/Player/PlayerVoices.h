#pragma once
// The player side's sounds: the shared loops and effects of the effect bank, each
// character's loops, and the voice table of the voice bank.
#include <cstdint>
#include <span>

inline constexpr int32_t kSeBarrierHum = 0x53;
inline constexpr int32_t kSeMultiplierLoop = 0x54;
inline constexpr int32_t kSeHit = 0x56;
inline constexpr int32_t kSeDeathBurst = 0x57;
inline constexpr int32_t kSeTensionLoop = 0x5A;
// The voice bank's voices a playing voice is looked for among.
inline constexpr int32_t kVoiceBankVoices = 28;

// Voice kinds.
enum PlayerVoiceKind : int32_t { kVoiceCall = 0, kVoiceMiss = 1, kVoiceDeath = 2 };

// The loop sounds of a character (none for a character outside 0..9).
std::span<const int32_t> CharacterLoopSounds(int32_t character);
// The two voices of a kind for a character; null when it has none.
const int32_t* CharacterVoices(int32_t kind, int32_t character);
