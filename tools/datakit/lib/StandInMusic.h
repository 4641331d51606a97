#pragma once
// Stand-in music and narration: the 32 music tracks under "Bgm" and the narration voices
// under "voice", short synthesised pieces encoded as Ogg Vorbis at 44100 Hz stereo. Every
// piece is a whole number of bars ending in silence, so that it loops from its first
// sample, as the music channels loop it.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

inline constexpr int kMusicRate = 44100;
inline constexpr int kMusicChannels = 2;

// The file names (without ".ogg") of the music tracks, by track id 0..31.
extern const char* const kStandInMusicTracks[32];
// The narration voices the game names itself (the option menu's previews); talk scripts
// name theirs in their own data.
extern const char* const kStandInVoiceNames[3];

// Interleaved 16-bit PCM as an Ogg Vorbis stream (quality 0.1, the given stream serial);
// false when the encoder refuses the format.
bool EncodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, int serial,
                     std::vector<uint8_t>* out);

// The stereo PCM of music track id (0..31) or of narration voice number n (distinct for
// each id), frames of kMusicRate.
std::vector<int16_t> StandInMusicPcm(int id, double seconds);
std::vector<int16_t> StandInVoicePcm(int n, double seconds);

// Writes dataRoot (the "Data\Root" folder) + "/Bgm/<track>.ogg" for every track and
// "/voice/<name>.ogg" for kStandInVoiceNames and the extra names given, making the folders
// as needed; false when a file cannot be written.
bool WriteStandInMusic(const std::string& dataRoot,
                       const std::vector<std::string>& extraVoices = {});

} // namespace datakit
