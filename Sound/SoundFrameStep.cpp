/*
 * Moves sound forward by frame steps instead of real time and sums up its state as text.
 * SoundSetFrameStepped switches the output and the streaming code together; after that each
 * SoundStepFrame advances the output by a sixtieth of a second and runs the streaming work on the
 * calling thread.
 */
#include "Sound/SoundFrameStep.h"

#include "Platform/PlatTime.h"
#include "Platform/Sound/PlatSound.h"
#include "Sound/BgmChannel.h"
#include "Sound/playsound.h"

#include <cstdio>

namespace {

constexpr uint32_t kStepsPerSecond = 60;

uint32_t g_owed = 0;
bool g_stepped = false;

} // namespace

void SoundSetFrameStepped(bool stepped, bool mixed) {
    g_owed = 0;
    g_stepped = stepped;
    plat::SetSoundOutputManual(stepped, mixed);
    SoundSetThreadless(stepped);
    SSoundSetThreadless(stepped);
}

// The remainder is carried in *owed so that no sample is lost: at 22050 Hz the first call gives
// 367 and owes 30, the second gives 368 and owes 0.
uint32_t SoundStepFrames(uint32_t rate, uint32_t* owed) {
    const uint64_t due = uint64_t(rate) + *owed;
    *owed = static_cast<uint32_t>(due % kStepsPerSecond);
    return static_cast<uint32_t>(due / kStepsPerSecond);
}

void SoundStepFrame() {
    const plat::SoundOutputInfo output = plat::GetSoundOutputInfo();
    // Only a manual output is advanced; the two calls below run either way.
    if (output.manual) plat::AdvanceSoundOutput(SoundStepFrames(output.rate, &g_owed));
    StreamPumpNotifications();
    SoundStreamStep();
}

void SoundSettleWait(uint32_t ms) {
    if (!g_stepped) plat::Sleep(ms);
}

namespace {

// "playing/hash" of a bank's voices: a voice's number and play cursor folded per voice.
std::string BankState(SRsc* bank) {
    // The FNV offset basis, so a bank with nothing playing gives "0/811c9dc5".
    uint32_t playing = 0, hash = 2166136261u;
    for (int32_t i = 0; i < SoundVoiceCount(bank); ++i) {
        if (!SoundIsPlaying(bank, i)) continue;
        uint32_t cursor = 0;
        SoundVoiceAt(bank, i)->buffer->GetCurrentPosition(&cursor, nullptr);
        ++playing;
        for (uint32_t v : {uint32_t(i), cursor})
            hash = (hash ^ v) * 16777619u;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%u/%08x", playing, hash);
    return text;
}

} // namespace

std::string SoundStateLine() {
    std::string line;
    char text[64];
    for (int32_t c = 0; c < kStreamChannels; ++c) {
        // A channel that does not exist prints 0 for both.
        uint32_t cursor = 0, played = 0;
        if (CStreamingBuffer* s = StreamGetChannel(c)) {
            if (plat::SoundBuffer* b = s->GetBuffer(0)) b->GetCurrentPosition(&cursor, nullptr);
            played = s->GetPlayed();
        }
        std::snprintf(text, sizeof text, "%sc%d=%d/%d/%u/%u", c ? " " : "", int(c),
                      int(StreamGetState(c)), int(StreamIsPlaying(c)), cursor, played);
        line += text;
    }
    return line + " se=" + BankState(SeBank) + " voice=" + BankState(VoiceBank);
}
