#pragma once
// The I/O and resource managers in a headless kernel with the voice player started, and
// helpers that write sound lists and WAV files under "Data\Root".
#include "Platform/Sound/PlatWave.h"
#include "Sound/SRsc_Sound_Ex.h"
#include "Sound/playsound.h"
#include "Vrek/Resource/SRscMan.h"
#include "tests/Vrek/Io/IoTestFixture.h"

#include <string>
#include <vector>

namespace soundtest {

inline std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// 16-bit mono samples at rate as a WAV image.
inline std::string Wav(const std::vector<int16_t>& samples, uint32_t rate = 22050) {
    return Bytes(
        plat::BuildWaveImage(plat::PcmFormat(1, rate, 16), samples.data(), samples.size() * 2));
}

inline std::vector<int16_t> Constant(size_t frames, int16_t value) {
    return std::vector<int16_t>(frames, value);
}

// detached: the player mixes only when a test pulls MixInto and has no streaming thread.
template <bool Detached> class SoundFixtureT : public iotest::IoFixture {
protected:
    void SetUp() override {
        iotest::IoFixture::SetUp();
        if (Detached) {
            ASSERT_EQ(plat::CreateDetachedSoundDevice(22050, &device), plat::DS_OK);
            ASSERT_EQ(SSoundStartupManual(device), 0);
        } else {
            ASSERT_EQ(SSoundStartup(&window), 0);
            device = SSoundGetDevice();
        }
        // The player installed the 'SND' type before the manager's INIT registers it.
        ASSERT_EQ(RegisterManager(&rsc, 0), 0);
        Frame();
    }
    void TearDown() override {
        iotest::IoFixture::TearDown();
        SSoundShutdown();
        SSoundSetQuitFlag(nullptr);
        if (Detached) device->Release();
    }

    SRsc_Sound_Ex* Load(const char* name) {
        SRsc* r = rsc.Create(0, kRscTagSound, name, 0, 0, 0, 0);
        EXPECT_TRUE(r);
        rsc.WaitAll(true);
        return dynamic_cast<SRsc_Sound_Ex*>(r);
    }
    std::vector<float> Mix(uint32_t frames) {
        std::vector<float> out(frames * 2);
        device->MixInto(out.data(), frames);
        return out;
    }

    int window = 0;
    plat::SoundDevice* device = nullptr;
    SRscMan rsc;
};

using SoundFixture = SoundFixtureT<true>;
using LiveSoundFixture = SoundFixtureT<false>;

} // namespace soundtest
