#include "tests/App/AppTestFixture.h"

#include "Vrek/Graphic/SGpDevice.h"

namespace apptest {

bool LinkLog::paused = false;
bool LinkLog::timeStopped = false;
int32_t LinkLog::windowSize = 2;

std::vector<std::string>& LinkLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
const char* BankName(AppSoundBank bank) {
    return bank == APP_VOICE_BANK ? "voice" : "se";
}
void Add(const std::string& line) {
    LinkLog::Lines().push_back(line);
}
} // namespace

void LinkLog::Install() {
    ResetAppLinks();
    Lines().clear();
    AppGameLink& g = GetAppGameLink();
    g.isPaused = [] { return LinkLog::paused; };
    g.isTimeStopped = [] { return LinkLog::timeStopped; };
    g.windowSizeSetting = [] { return &LinkLog::windowSize; };
    g.setViewMode = [](int32_t mode) { Add("view " + std::to_string(mode)); };
    g.setPrintScreenFlag = [] { Add("printScreen"); };
    AppSoundLink& s = GetAppSoundLink();
    s.bgmSilenceAll = [] { Add("bgmSilence"); };
    s.bgmPauseAll = [] { Add("bgmPause"); };
    s.bgmResumeAll = [] { Add("bgmResume"); };
    s.bgmStopAll = [] { Add("bgmStop"); };
    s.bgmHandleMain = [](int32_t) { Add("bgmMain"); };
    // Silencing is logged once per bank with the count of voices, to keep the log short.
    s.setVolumeTemp = [](AppSoundBank bank, int32_t voice, int32_t volume) {
        if (voice == 0) Add(std::string("silence ") + BankName(bank));
        if (volume != 0) Add("nonzero volume");
    };
    s.pauseAll = [](AppSoundBank bank) { Add(std::string("pause ") + BankName(bank)); };
    s.resumeAll = [](AppSoundBank bank) { Add(std::string("resume ") + BankName(bank)); };
    s.stopAll = [](AppSoundBank bank) { Add(std::string("stop ") + BankName(bank)); };
    s.wait = [](uint32_t ms) { Add("wait " + std::to_string(ms)); };
}

void AppFixture::SetUp() {
    LinkLog::paused = LinkLog::timeStopped = false;
    LinkLog::windowSize = 2;
    LinkLog::Install();
    WindowClientWidth = 480;
    WindowClientHeight = 640;
    m_previousWorkArea = plat::SetWorkAreaSource([this](plat::WindowRect* r) {
        *r = m_workArea;
        return true;
    });
    m_previousBoxes =
        plat::SetMessageBoxHook([this](const char* text, const char* caption, uint32_t type) {
            m_boxes.push_back({text, caption, type});
            return m_boxAnswer;
        });
    plat::ClearMessages();
    m_app = std::make_unique<TestApp>();
}

void AppFixture::TearDown() {
    m_app.reset();
    GpSetDevice(nullptr);
    plat::ClearMessages();
    plat::SetWorkAreaSource(m_previousWorkArea);
    plat::SetMessageBoxHook(m_previousBoxes);
    ResetAppLinks();
}

} // namespace apptest
