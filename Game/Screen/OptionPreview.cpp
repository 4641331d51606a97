#include "Game/Screen/OptionPreview.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/EventMan.h"
#include "Game/Screen/OptionRules.h"
#include "Sound/BgmChannel.h"
#include "Sound/BgmMan.h"

#include <string>

namespace {

void SilenceAndStopAll() {
    GetBgmMan()->SilenceAndStopAll();
}
int32_t OpenTrack(int32_t channel, int32_t track, int32_t loop) {
    return GetBgmMan()->OpenTrack(channel, track, loop);
}
void FadeInPlay(int32_t channel, int32_t frames, int32_t from, int32_t to, int32_t loop) {
    GetBgmMan()->FadeInPlay(channel, frames, from, to, loop);
}
int32_t FadeTo(int32_t channel, int32_t frames, int32_t to) {
    return GetBgmMan()->FadeTo(channel, frames, to);
}
void Stop(int32_t channel) {
    GetBgmMan()->Stop(channel);
}
int32_t TrackVolume(int32_t track) {
    BgmMan* bgm = GetBgmMan();
    return bgm->GetTrackVolume(track);
}
int32_t Open(int32_t channel, const char* fileName) {
    return StreamOpen(channel, fileName, 0, 0, 0, 0);
}

const OptionSound kProgramSound = {
    &SilenceAndStopAll, &OpenTrack, &FadeInPlay, &FadeTo,         &Stop,
    &TrackVolume,       &Open,      &StreamPlay, &StreamIsPlaying};
const OptionSound* g_sound = &kProgramSound;

// The title music, looping, on the preview channel.
constexpr int32_t kStartTrack = 0;
constexpr int32_t kMusicStartFrame = 16;
constexpr int32_t kVoiceFirstFrame = 16;
constexpr int32_t kRepeatFrames = 70;

} // namespace

const OptionSound& ProgramOptionSound() {
    return kProgramSound;
}
void SetOptionSound(const OptionSound* sound) {
    g_sound = sound ? sound : &kProgramSound;
}
const OptionSound& CurrentOptionSound() {
    return *g_sound;
}

void VoicePreview::Request(int32_t i) {
    if (i != m_index) {
        m_index = i;
        m_state = 1;
        return;
    }
    const bool playing = g_sound->streamIsPlaying(kPreviewVoiceChannel) != 0;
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
    switch (m_state) {
    case 1: {
        const int32_t i = m_index >= 0 && m_index < 3 ? m_index : 0;
        const std::string path = std::string(kTalkVoiceFolder) + kPreviewVoiceFiles[i];
        g_sound->streamOpen(kPreviewVoiceChannel, path.c_str());
        m_state = 2;
        break;
    }
    case 2:
        g_sound->streamPlay(
            kPreviewVoiceChannel, 0,
            VoicePreviewLevel(voicePercent, g_sound->trackVolume(kNarrationTrackVolume)), 0);
        m_state = 3;
        break;
    case 3:
        if (!g_sound->streamIsPlaying(kPreviewVoiceChannel)) m_state = 0;
        break;
    default:
        break;
    }
}

void VoicePreview::Stop() {
    g_sound->stop(kPreviewVoiceChannel);
    m_state = 0;
}

bool VolumePreview::Frame(PreviewKind kind, VoicePreview& voice) {
    const int32_t c = m_counter;
    switch (kind) {
    case kBgmPreview:
        if (c == 0) g_sound->silenceAndStopAll();
        if (c == kMusicStartFrame) {
            g_sound->openTrack(kPreviewMusicChannel, kStartTrack, 1);
            g_sound->fadeInPlay(kPreviewMusicChannel, 1, -10000, g_sound->trackVolume(kStartTrack),
                                1);
        }
        if (m_counter <= kMusicStartFrame) ++m_counter;
        return false;
    case kSePreview:
        m_counter = c + 1 >= kRepeatFrames ? 0 : c + 1;
        return c == 0;
    case kVoicePreview:
        if (c == kVoiceFirstFrame) voice.Request(0);
        m_counter = c + 1 >= kVoiceFirstFrame + kRepeatFrames ? kVoiceFirstFrame : c + 1;
        return false;
    }
    return false;
}
