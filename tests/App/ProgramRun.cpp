/*
 * Prepares and reads back headless runs of the game. Script builders turn replay bytes or key
 * names into text of the form "frame KEY", which a test saves in the run folder and names in an
 * environment variable passed to Run. Run puts together one shell command, and the program's error
 * output lands in trace.txt. The readers then parse that trace and the digest files into values
 * that tests can compare.
 */
#include "tests/App/ProgramRun.h"

#include "Game/Core/GameControl.h"
#include "Platform/App/PlatProcess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace programrun {

namespace fs = std::filesystem;

fs::path BuildPath() {
    return fs::path(plat::FolderOf(plat::GetModuleFileName())) / ".." / "..";
}
fs::path ProgramPath() {
    return BuildPath() / "bin" / "vel3";
}
fs::path DataKitPath() {
    return BuildPath() / "tools" / "datakit" / "datakit";
}

fs::path FontPath() {
    return testhost::TestFontPath();
}

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    // A shell that did not end through a normal exit gives -1, which no real exit status (0 to
    // 255) can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    // A file that cannot be opened reads as empty text, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CanRun() {
    return fs::exists(ProgramPath()) && !FontPath().empty();
}

bool CanPlayOnKit() {
    return fs::exists(ProgramPath()) && fs::exists(DataKitPath());
}

bool ProgramRun::WriteKitData() const {
    return RunShell(DataKitPath().string() + " data " + Data().string()) == 0;
}

std::string ScriptFromReplay(const std::vector<uint8_t>& frames, uint32_t start) {
    const GameSettings& settings = DefaultSettings();
    int32_t keyOfWord[8] = {};
    // Inverts the input-to-slot table; slots from 8 up have no bit in a replay byte.
    for (int32_t input = 0; input < kGameInputs; ++input)
        if (kGameInputSlots[input] < 8) keyOfWord[kGameInputSlots[input]] = settings.keyMap[input];
    std::string script;
    for (size_t i = 0; i < frames.size(); ++i) {
        // A line's keys hold until the next line, so only changes are written: bytes 00 80 80 00
        // from start 1 give lines for frames 1, 2 and 4.
        if (i > 0 && frames[i] == frames[i - 1]) continue;
        script += std::to_string(start + i);
        for (int32_t w = 0; w < 8; ++w)
            if (frames[i] & (0x80 >> w)) script += " " + std::to_string(keyOfWord[w]);
        script += "\n";
    }
    return script;
}

std::vector<DigestLine> ReadDigests(const fs::path& path) {
    std::vector<DigestLine> lines;
    std::istringstream text(ReadText(path));
    DigestLine line;
    // The tally keeps its leading space, which lets tests search for " lives=" even in its first
    // field.
    while (text >> line.frame >> line.word && std::getline(text, line.tally))
        lines.push_back(line);
    return lines;
}

std::vector<std::pair<std::string, int>> TakenRequests(const std::string& trace) {
    std::vector<std::pair<std::string, int>> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        int id = 0, p1 = 0;
        unsigned frame = 0;
        if (std::sscanf(line.c_str(), "scene request %d/%d on frame %u", &id, &p1, &frame) == 3)
            out.emplace_back(std::to_string(id) + "/" + std::to_string(p1), int(frame) + 1);
    }
    return out;
}

bool NearRgb(uint32_t a, uint32_t b, int tolerance) {
    // Shifts 0, 8 and 16 compare blue, green and red; alpha is ignored.
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tolerance) return false;
    return true;
}

std::string Presses(const char* key, int from, int to) {
    std::string s;
    // The end is exclusive for presses: 700 to 760 presses last on 758 and releases on 759.
    for (int f = from; f < to; f += 2)
        s += std::to_string(f) + " " + key + "\n" + std::to_string(f + 1) + "\n";
    return s;
}

std::string Taps(std::initializer_list<const char*> steps) {
    std::string s;
    // atoi stops at the space, so "660 DOWN" is released by a bare "661" line.
    for (const char* step : steps)
        s += std::string(step) + "\n" + std::to_string(std::atoi(step) + 1) + "\n";
    return s;
}

std::string RoadToStageOne(const std::string& atCharacterSelect) {
    return Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760) + "800 RETURN\n801\n" +
           "1000 DOWN\n1001\n1020 RIGHT\n1021\n1050 Z\n1051\n" + atCharacterSelect +
           "1200 Z\n1201\n1300 Z\n1301\n";
}

bool WriteOneLifeKitData(const ProgramRun& run) {
    if (!run.WriteKitData()) return false;
    // Saved after the kit's data so that these settings are the ones left in VEL3.dat.
    GameSettings settings = DefaultSettings();
    settings.startLives = 1;
    return SaveSettings(settings, (run.Data() / "VEL3.dat").c_str()) == 0;
}

std::string RoadToGameOver(int frames) {
    return RoadToStageOne("") + "1400 Z\n1500 Z UP\n" + Presses("Z UP", 2100, 2600) +
           Presses("Z", 2600, frames);
}

// In the source tree, which ctest names; a build folder inside it otherwise.
fs::path RoadScript(const std::string& name) {
    const char* source = std::getenv("VREK_SOURCE_DIR");
    const fs::path root = source ? fs::path(source) : BuildPath() / "..";
    return root / "tests" / "App" / "Road" / name;
}

int ProgramRun::Run(int frames, const std::string& captures, const std::string& more,
                    bool withoutDisplay) const {
    // The lock folder is the run's own, so runs in different folders do not shut each other out.
    // Since more comes later, it can override these variables.
    std::string env = "XDG_RUNTIME_DIR=" + Root().string() +
                      " VREK_HEADLESS=1 VREK_NO_PACING=1 VREK_FRAMES=" + std::to_string(frames) +
                      " SDL_AUDIODRIVER=dummy " + more + " ";
    if (!captures.empty())
        env +=
            "VREK_CAPTURE=" + captures + " VREK_CAPTURE_DIR=" + (Root() / "capture").string() + " ";
    const std::string unset = withoutDisplay ? "unset DISPLAY WAYLAND_DISPLAY && " : "";
    // The redirection truncates trace.txt, so it holds the latest run only.
    return RunShell("cd / && " + unset + env + (Root() / "bin" / "vel3").string() + " 2>" +
                    (Root() / "trace.txt").string());
}

std::string FinalRandomValue(const std::string& trace) {
    const std::string key = "final random value = ";
    const size_t at = trace.find(key);
    return at == std::string::npos ? "" : trace.substr(at + key.size(), 8);
}

void WriteDemoRoad(const ProgramRun& run) {
    std::ofstream(run.Root() / "demo.txt") << Presses("ESCAPE", 400, 640);
}

} // namespace programrun
