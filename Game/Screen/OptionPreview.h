#pragma once
// The option menu's volume previews: while a volume slider is open the title music fades
// in on channel 1, SE 9 repeats, or a narration voice repeats on stream channel 5, each at
// the volume being set. The sound goes through a table tests replace.
#include <cstdint>

// The music controller and the streaming channels as the previews use them.
struct OptionSound {
    void (*silenceAndStopAll)();
    int32_t (*openTrack)(int32_t channel, int32_t track, int32_t loop);
    void (*fadeInPlay)(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop);
    int32_t (*fadeTo)(int32_t channel, int32_t frames, int32_t to);
    void (*stop)(int32_t channel);
    int32_t (*trackVolume)(int32_t track);
    int32_t (*streamOpen)(int32_t channel, const char* fileName);
    int32_t (*streamPlay)(int32_t channel, int32_t loop, int32_t volume, int32_t pan);
    int32_t (*streamIsPlaying)(int32_t channel);
};
// BgmMan (nothing while it is not built) and the channel layer.
const OptionSound& ProgramOptionSound();
// Null goes back to the program's own.
void SetOptionSound(const OptionSound* sound);
const OptionSound& CurrentOptionSound();

inline constexpr int32_t kPreviewMusicChannel = 1;
inline constexpr int32_t kPreviewVoiceChannel = 5;
inline constexpr int32_t kNarrationTrackVolume = 32;
// The preview voices, joined to the voice folder; the preview plays the first.
inline constexpr const char* kPreviewVoiceFiles[3] = {"vago1201.ogg", "vago2107.ogg",
                                                      "vapl1101.ogg"};

// The voice preview: a small machine on stream channel 5.
class VoicePreview {
public:
    // Asks for voice i: again while it plays, or from the start for another one.
    void Request(int32_t i);
    // One frame: opens the file, starts it at the voice volume, notices its end.
    void Update(int32_t voicePercent);
    void Stop();
    int32_t GetState() const { return m_state; }

private:
    int32_t m_index = -1;
    int32_t m_state = 0;
};

// Which slider's preview runs.
enum PreviewKind : int32_t { kBgmPreview = 0, kSePreview = 1, kVoicePreview = 2 };

// The preview counter of the open slider. Frame returns true on the frames SE 9 is due.
class VolumePreview {
public:
    void Open() { m_counter = 0; }
    bool Frame(PreviewKind kind, VoicePreview& voice);
    int32_t GetCounter() const { return m_counter; }

private:
    int32_t m_counter = 0;
};
