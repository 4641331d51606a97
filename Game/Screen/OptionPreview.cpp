/*
 * Drives the sound heard while a volume slider is open by counting frames and stepping a small
 * state machine. VolumePreview::Frame advances its counter on each call; for the voice it just
 * places a request, and VoicePreview::Update, which the caller runs separately, opens the file,
 * starts it and goes idle when it ends. Open restarts the counter for a new slider, and Stop ends
 * the voice.
 */
#include "Game/Screen/OptionPreview.h"

#include "Game/Core/EventMan.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Screen/OptionRules.h"

#include <string>

namespace {

// The title music, looping, on the preview channel.
constexpr int32_t kStartTrack = 0;
constexpr int32_t kMusicStartFrame = 16;
constexpr int32_t kVoiceFirstFrame = 16;
constexpr int32_t kRepeatFrames = 70;

} // namespace

void VoicePreview::Request(int32_t i) {
    if (i != m_index) {
        m_index = i;
        m_state = 1;
        return;
    }
    const bool playing = Seams<SoundCalls>().isStreamPlaying(kPreviewVoiceChannel) != 0;
    // States: 0 idle, 1 open the file, 2 start it, 3 playing. Asking again for a voice that still
    // plays moves 3 to 2, so the next Update starts it over without reopening the file.
    switch (m_state) {
    case 0:
        m_state = 1;
        break;
    case 1:
        m_state = 2;
        break;
    case 2:
        if (playing) m_state = 3;
        break;
    case 3:
        if (playing) m_state = 2;
        break;
    default:
        break;
    }
}

void VoicePreview::Update(int32_t voicePercent) {
    const SoundCalls& sound = Seams<SoundCalls>();
    switch (m_state) {
    case 1: {
        const int32_t i = m_index >= 0 && m_index < 3 ? m_index : 0;
        const std::string path = std::string(kTalkVoiceFolder) + kPreviewVoiceFiles[i];
        sound.openStream(kPreviewVoiceChannel, path.c_str());
        m_state = 2;
        break;
    }
    case 2:
        sound.playStream(kPreviewVoiceChannel, 0,
                         VoicePreviewLevel(voicePercent, sound.trackVolume(kNarrationTrackVolume)),
                         0);
        m_state = 3;
        break;
    case 3:
        if (!sound.isStreamPlaying(kPreviewVoiceChannel)) m_state = 0;
        break;
    default:
        break;
    }
}

void VoicePreview::Stop() {
    Seams<SoundCalls>().stopMusic(kPreviewVoiceChannel);
    m_state = 0;
}

bool VolumePreview::Frame(PreviewKind kind, VoicePreview& voice) {
    const int32_t c = m_counter;
    const SoundCalls& sound = Seams<SoundCalls>();
    switch (kind) {
    case kBgmPreview:
        if (c == 0) sound.silenceAndStopAllMusic();
        if (c == kMusicStartFrame) {
            sound.openTrack(kPreviewMusicChannel, kStartTrack, 1);
            sound.fadeInPlayMusic(kPreviewMusicChannel, 1, -10000, sound.trackVolume(kStartTrack),
                                  1);
        }
        // The counter stops at 17, so the track is opened and started once per Open.
        if (m_counter <= kMusicStartFrame) ++m_counter;
        return false;
    case kSePreview:
        m_counter = c + 1 >= kRepeatFrames ? 0 : c + 1;
        return c == 0;
    case kVoicePreview:
        if (c == kVoiceFirstFrame) voice.Request(0);
        // Wraps from 85 to 16, not to 0, so after the first request at 16 one follows every 70
        // frames.
        m_counter = c + 1 >= kVoiceFirstFrame + kRepeatFrames ? kVoiceFirstFrame : c + 1;
        return false;
    }
    return false;
}
