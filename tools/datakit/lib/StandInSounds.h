#pragma once
// Stand-in sound banks: the effect list "sound\velno3se.sr" and the voice list
// "voiceSE\voicese.sr" with one synthesised WAV file per line.
#include <string>

namespace datakit {

// Effects: ids 0-187 (the game plays those below 120; the sound test names them all);
// the looping effects are streamed entries.
inline constexpr int kStandInEffects = 188;
inline constexpr int kStandInVoices = 28;
inline constexpr int kStandInLoopEffects[] = {46, 83, 84, 90, 118};

// Writes both lists and their WAV files under dataRoot (the "Data\Root" folder), making
// the folders as needed; false when a file cannot be written.
bool WriteStandInSounds(const std::string& dataRoot);

} // namespace datakit
