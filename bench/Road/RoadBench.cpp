// The road's figures in one run, from the real program on the kit's Data playing OSPEL's
// road script (tests/App/Road/ospel.txt):
//  1. the heaviest stretch of stage 1 (the 120 frames of the boss fight with the most enemy
//     shots) through the GL device, less the same frames on the null device, against raw
//     OpenGL drawing the triangles the device drew in the stretch's most typical frame
//     (captured by the device in a run of its own, VREK_GL_TRIANGLES) in one batch of one
//     texture and one blend (aim: at most 1.25x);
//  2. the game logic of a frame on the null device over that stretch (aim: under 1 ms);
//  3. the headless replay's speed on the null device over the stage (aim: at least 200
//     frames of play per 1/60 s of real time);
//  4. start-up to the title's first frame through OpenGL, and the peak resident memory of
//     the whole road (aims: under 1 s and under 200 MB).
// Run it where OpenGL is (under Xvfb): build/bench/Road/bench_road
#include "Game/Core/GameSettings.h"
#include "Platform/App/PlatProcess.h"
#include "Platform/Gfx/PlatGlBaseline.h"
#include "tests/App/RoadSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path BuildPath() {
    return fs::path(plat::FolderOf(plat::GetModuleFileName())) / ".." / "..";
}

struct RunResult {
    int status = -1;
    double seconds = 0;
    long peakKb = 0;
};

// Runs the program in `root` with the variables given, its trace into trace.txt.
RunResult RunProgram(const fs::path& root, const std::vector<std::string>& env) {
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir("/") != 0) _exit(127);
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        setenv("VREK_HEADLESS", "1", 1);
        setenv("VREK_NO_PACING", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        if (!std::freopen((root / "trace.txt").c_str(), "w", stderr)) _exit(127);
        const std::string program = (root / "bin" / "vel3").string();
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakKb = usage.ru_maxrss;
    return r;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first frame each scene request was taken on (rendered frames).
std::map<std::string, int> Requests(const std::string& trace) {
    std::map<std::string, int> on;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        int id = 0, p1 = 0;
        unsigned frame = 0;
        if (std::sscanf(line.c_str(), "scene request %d/%d on frame %u", &id, &p1, &frame) == 3)
            on.emplace(std::to_string(id) + "/" + std::to_string(p1), int(frame) + 1);
    }
    return on;
}

struct FrameTime {
    long us = 0;
    long vertices = 0;
};
std::vector<FrameTime> ReadTimes(const fs::path& path) {
    std::vector<FrameTime> out;
    std::istringstream text(ReadText(path));
    unsigned frame = 0;
    FrameTime t;
    while (text >> frame >> t.us >> t.vertices)
        out.push_back(t);
    return out;
}

// A number after "name=" in a digest line; -1 when it is not there.
long Field(const std::string& line, const char* name) {
    const size_t at = line.find(std::string(" ") + name + "=");
    return at == std::string::npos ? -1 : std::atol(line.c_str() + at + std::strlen(name) + 2);
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "bench_road: %s\n", why.c_str());
    return 1;
}

} // namespace

int main() {
    const fs::path build = BuildPath();
    const char* sourceDir = std::getenv("VREK_SOURCE_DIR");
    const fs::path script =
        (sourceDir ? fs::path(sourceDir) : build / "..") / "tests" / "App" / "Road" / "ospel.txt";
    if (!fs::exists(script)) return Fail("no road script at " + script.string());
    char pattern[] = "/tmp/vrek-road-bench-XXXXXX";
    if (!mkdtemp(pattern)) return Fail("no temporary folder");
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    fs::copy_file(build / "bin" / "vel3", root / "bin" / "vel3");
    const std::string kit = (build / "tools" / "datakit" / "datakit").string() + " data " +
                            (root / "Data").string() + " >/dev/null";
    if (std::system(kit.c_str()) != 0) return Fail("the data kit failed");
    const auto freshData = [&] {
        fs::remove(root / "Data" / "k3rnk.dat");
        fs::remove(root / "Data" / "k3stg.dat");
        SaveSettings(RoadSettings(false), (root / "Data" / "VEL3.dat").c_str());
    };
    const std::string input = "VREK_INPUT_SCRIPT=" + script.string();

    // The whole road on the null device: the milestones, the digest and each frame's time.
    freshData();
    const RunResult null =
        RunProgram(root, {"VREK_LOG=1", "VREK_NULL_DEVICE=1", "VREK_FRAMES=17000", input,
                          "VREK_DIGEST=" + (root / "digest.txt").string(),
                          "VREK_FRAME_TIMES=" + (root / "null-times.txt").string()});
    std::map<std::string, int> on = Requests(ReadText(root / "trace.txt"));
    if (null.status != 0 || !on.count("9/11") || !on.count("11/0"))
        return Fail("the road did not reach the stage result on the null device");
    std::vector<std::string> digest;
    {
        std::istringstream lines(ReadText(root / "digest.txt"));
        for (std::string line; std::getline(lines, line);)
            digest.push_back(line);
    }
    // The boss's fight (the second boss in play) and its 120 frames with the most shots.
    int bossFrom = 0, bossTo = 0, bosses = 0;
    bool present = false;
    for (size_t i = 0; i < digest.size(); ++i) {
        const bool here = digest[i].find(" boss=-") == std::string::npos;
        if (here && !present && ++bosses == 2) bossFrom = int(i);
        if (!here && present && bosses == 2 && !bossTo) bossTo = int(i);
        present = here;
    }
    if (bosses < 2 || bossTo - bossFrom < 240) return Fail("no boss fight in the digest");
    constexpr int kStretch = 120;
    int heaviest = bossFrom;
    long best = -1, sum = 0;
    for (int i = bossFrom; i < bossTo; ++i) {
        sum += Field(digest[size_t(i)], "eshots");
        if (i - bossFrom >= kStretch) sum -= Field(digest[size_t(i - kStretch)], "eshots");
        if (i - bossFrom >= kStretch - 1 && sum > best) best = sum, heaviest = i - kStretch + 2;
    }
    const std::vector<FrameTime> nullTimes = ReadTimes(root / "null-times.txt");

    // The same road through OpenGL, rasterising the heaviest stretch only.
    std::string captures;
    for (int f = heaviest; f < heaviest + kStretch; ++f)
        captures += (captures.empty() ? "" : ",") + std::to_string(f);
    freshData();
    fs::create_directories(root / "capture");
    const RunResult gl =
        RunProgram(root, {"VREK_LOG=1", "VREK_FRAMES=" + std::to_string(on["11/0"]), input,
                          "VREK_DRAW_CAPTURES_ONLY=1", "VREK_CAPTURE=" + captures,
                          "VREK_CAPTURE_DIR=" + (root / "capture").string(),
                          "VREK_FRAME_TIMES=" + (root / "gl-times.txt").string()});
    const std::vector<FrameTime> glTimes = ReadTimes(root / "gl-times.txt");
    if (gl.status != 0 || glTimes.size() < size_t(heaviest + kStretch))
        return Fail("the OpenGL road did not run its frames");
    fs::remove_all(root / "capture");
    double glMs = 0, logicMs = 0, logicMax = 0, vertices = 0;
    for (int f = heaviest; f < heaviest + kStretch; ++f) {
        const FrameTime& n = nullTimes[size_t(f - 1)];
        glMs += double(glTimes[size_t(f - 1)].us - n.us) / 1000.0 / kStretch;
        logicMs += double(n.us) / 1000.0 / kStretch;
        logicMax = std::max(logicMax, double(n.us) / 1000.0);
        vertices += double(n.vertices) / kStretch;
    }
    // The frame of the stretch whose vertex count is nearest its mean, its triangles captured
    // in a run that rasterises that frame alone (the timed run pays nothing for it).
    int typical = heaviest;
    for (int f = heaviest; f < heaviest + kStretch; ++f)
        if (std::abs(double(nullTimes[size_t(f - 1)].vertices) - vertices) <
            std::abs(double(nullTimes[size_t(typical - 1)].vertices) - vertices))
            typical = f;
    const fs::path triangles = root / "frame.tri";
    freshData();
    fs::create_directories(root / "capture");
    const RunResult one =
        RunProgram(root, {"VREK_FRAMES=" + std::to_string(typical), input,
                          "VREK_DRAW_CAPTURES_ONLY=1", "VREK_CAPTURE=" + std::to_string(typical),
                          "VREK_CAPTURE_DIR=" + (root / "capture").string(),
                          "VREK_GL_TRIANGLES=1:" + triangles.string()});
    fs::remove_all(root / "capture");
    plat::GlFrameCapture frame;
    std::string error;
    if (one.status != 0 || !plat::ReadGlFrameCapture(triangles.string(), &frame, &error))
        return Fail("no triangles captured: " + error);
    // The device counts the frames it presents: the capture must be of the frame meant.
    if (frame.submittedVertices != uint64_t(nullTimes[size_t(typical - 1)].vertices))
        return Fail("the captured triangles are not those of frame " + std::to_string(typical));
    const plat::RawGlFrame raw =
        plat::DrawRawGlFrame(frame, plat::RawGlSubmit::kOneBatch, 60, &error);
    const plat::RawGlFrame rawEach =
        plat::DrawRawGlFrame(frame, plat::RawGlSubmit::kEachDraw, 60, &error);
    if (raw.milliseconds < 0 || rawEach.milliseconds < 0) return Fail(error);

    // The stage on the null device: frames of play per 1/60 s of real time.
    double stageSeconds = 0;
    for (int f = on["9/11"]; f < on["11/0"]; ++f)
        stageSeconds += double(nullTimes[size_t(f - 1)].us) / 1e6;
    const double playPerFrame = double(on["11/0"] - on["9/11"]) / stageSeconds / 60.0;

    // Start-up through OpenGL to the title's first frame (the frame after its request).
    freshData();
    const RunResult startup = RunProgram(root, {"VREK_FRAMES=" + std::to_string(on["4/0"] + 1)});

    std::printf("road of one game (OSPEL, stage 1 cleared on frame %d)\n", on["11/0"]);
    std::printf("1. heaviest stretch, frames %d-%d (%ld enemy shots a frame), %.0f vertices a "
                "frame:\n   GL device %.3f ms a frame, raw OpenGL one batch of frame %d's "
                "triangles %.3f ms: %.2fx (aim <= 1.25x)\n",
                heaviest, heaviest + kStretch - 1, best / kStretch, vertices, glMs, typical,
                raw.milliseconds, glMs / raw.milliseconds);
    std::printf("   frame %d: %llu vertices in %zu draws, %zu textures, %u clears; %u vertices "
                "after culling and clipping, batched with texture %d, blend %s (GL 0x%x, 0x%x);\n"
                "   raw OpenGL draw by draw (each draw's texture and blend): %.3f ms, %.2fx\n",
                typical, static_cast<unsigned long long>(frame.submittedVertices),
                frame.draws.size(), frame.textures.size(), frame.clears, raw.vertices, raw.texture,
                raw.blend ? "on" : "off", raw.blendSource, raw.blendDest, rawEach.milliseconds,
                glMs / rawEach.milliseconds);
    std::printf("2. game logic on the null device: %.3f ms a frame, at most %.3f ms (aim < 1 ms, "
                "%.1f %% of 16.67 ms)\n",
                logicMs, logicMax, logicMs / 16.667 * 100.0);
    std::printf("3. headless replay on the null device: %.0f frames of play per frame of real "
                "time (aim >= 200)\n",
                playPerFrame);
    std::printf("4. start-up to the title's first frame: %.3f s (aim < 1 s); peak resident "
                "memory: %.1f MB on the null device, %.1f MB through OpenGL (aim < 200 MB)\n",
                startup.seconds, double(null.peakKb) / 1024.0, double(gl.peakKb) / 1024.0);
    fs::remove_all(root);
    return 0;
}
