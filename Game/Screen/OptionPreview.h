#pragma once
// The option menu's volume previews: while a volume slider is open the title music fades
// in on channel 1, SE 9 repeats, or a narration voice repeats on stream channel 5, each at
// the volume being set, through the game's sound calls (SoundCalls).
#include <cstdint>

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

private:
    int32_t m_counter = 0;
};
