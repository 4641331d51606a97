#include "Sound/SoundFrameStep.h"

#include "Platform/Sound/PlatSound.h"
#include "Sound/BgmChannel.h"
#include "Sound/playsound.h"

namespace {

constexpr uint32_t kStepsPerSecond = 60;

uint32_t g_owed = 0;

} // namespace

void SoundSetFrameStepped(bool stepped) {
    g_owed = 0;
    plat::SetSoundOutputManual(stepped);
    SoundSetThreadless(stepped);
    SSoundSetThreadless(stepped);
}

uint32_t SoundStepFrames(uint32_t rate, uint32_t* owed) {
    const uint64_t due = uint64_t(rate) + *owed;
    *owed = static_cast<uint32_t>(due % kStepsPerSecond);
    return static_cast<uint32_t>(due / kStepsPerSecond);
}

void SoundStepFrame() {
    const plat::SoundOutputInfo output = plat::GetSoundOutputInfo();
    if (output.manual) plat::AdvanceSoundOutput(SoundStepFrames(output.rate, &g_owed));
    StreamPumpNotifications();
    SoundStreamStep();
}
