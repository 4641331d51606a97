#include "tests/App/AppTestFixture.h"

#include "Game/Core/SoundCalls.h"
#include "Vrek/Graphic/SGpDevice.h"

namespace apptest {

std::vector<std::string>& SoundLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
void Add(const std::string& line) {
    SoundLog::Lines().push_back(line);
}
// Silencing is logged once per bank, to keep the log short.
void Silence(const char* bank, int32_t voice, int32_t volume) {
    if (voice == 0) Add(std::string("silence ") + bank);
    // Checked for any voice, so a volume other than zero leaves an unexpected line in the log.
    if (volume != 0) Add("nonzero volume");
}
} // namespace

void SoundLog::Install() {
    ResetSeams<SoundCalls>();
    Lines().clear();
    SoundCalls& s = Seams<SoundCalls>();
    s.silenceAllMusic = [] { Add("bgmSilence"); };
    s.pauseMusicChannels = [] { Add("bgmPause"); };
    s.resumeAllMusic = [] { Add("bgmResume"); };
    s.stopAllMusic = [] { Add("bgmStop"); };
    s.stepMusic = [] { Add("bgmMain"); };
    s.setVoiceVolumeTemp = [](int32_t voice, int32_t volume) { Silence("voice", voice, volume); };
    s.setEffectVolumeTemp = [](int32_t voice, int32_t volume) { Silence("se", voice, volume); };
    s.pauseAllVoices = [] { Add("pause voice"); };
    s.pauseAllEffects = [] { Add("pause se"); };
    s.resumeAllVoices = [] { Add("resume voice"); };
    s.resumeAllEffects = [] { Add("resume se"); };
    s.stopAllVoices = [] { Add("stop voice"); };
    s.stopAllEffects = [] { Add("stop se"); };
    s.sleepMs = [](uint32_t ms) { Add("wait " + std::to_string(ms)); };
}

Game& AppFixture::UseGame() {
    return *GameCreate();
}

void AppFixture::SetUp() {
    SoundLog::Install();
    WindowClientWidth = 480;
    WindowClientHeight = 640;
    m_previousWorkArea = plat::SetWorkAreaSource([this](plat::WindowRect* r) {
        *r = m_workArea;
        return true;
    });
    m_previousBoxes =
        plat::SetMessageBoxHook([this](const char* text, const char* caption, uint32_t type) {
            m_boxes.push_back({text, caption, type});
            // Read when the box is shown, so a test can change the answer between two boxes.
            return m_boxAnswer;
        });
    plat::ClearMessages();
    m_app = std::make_unique<TestApp>();
}

void AppFixture::TearDown() {
    m_app.reset();
    // AttachDevice also hands its device to GpSetDevice as a raw pointer, which would dangle once
    // the application that owned the device is gone.
    GpSetDevice(nullptr);
    plat::ClearMessages();
    plat::SetWorkAreaSource(m_previousWorkArea);
    plat::SetMessageBoxHook(m_previousBoxes);
    GameDestroy();
    ResetSeams<SoundCalls>();
}

} // namespace apptest
