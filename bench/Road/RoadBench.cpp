// The road's figures, from the real program on the kit's Data playing OSPEL's road script
// (tests/App/Road/ospel.txt), each run three times (median and spread printed) with
// llvmpipe rasterising on the calling thread (LP_NUM_THREADS=0 unless set) for steady
// ratios:
//  1. the heaviest stretch of stage 1 (the 120 frames of the boss fight with the most enemy
//     shots) through the GL device in a road that rasterises every frame, the stretch's
//     frames drawn one after another with no capture among them (the frame after it is
//     captured), less the same frames on the null device, against raw OpenGL drawing the
//     triangles the device drew in the stretch's most typical frame (captured by the device
//     in a run of its own, VREK_GL_TRIANGLES) frame after frame, in one batch of one texture
//     and one blend and draw by draw (figures, no aims: the raw drawing leaves out the
//     frame's states);
//  2. the game logic of a frame on the null device over that stretch (aim: under 1 ms);
//  3. the headless replay's speed on the null device over the stage (aim: at least 200
//     frames of play per 1/60 s of real time);
//  4. start-up as a player meets it, through OpenGL with the frames paced: from the exec to
//     the title's first frame (aim: within 0.5 s of what its frames take at 59.878 a second)
//     beside the same unpaced, and to stage 1's first frame with every press of the menus
//     on the first frame its screen takes it (bench/Road/start.txt);
//  5. the peak resident memory of the whole road on the null device and through OpenGL
//     with every frame rasterised (aim: under 200 MB).
// Run it where OpenGL is (under Xvfb): build/bench/Road/bench_road. VREK_BENCH_RUNS=n
// changes the number of runs.
//
// What three runs on a quiet machine showed on llvmpipe: the logic (0.10 ms a frame),
// replay, start-up and memory aims (182 MB through OpenGL with every frame rasterised,
// 82 MB on the null device) are met. The GL device's stretch costs about 1.70 (1.65-1.90)
// times the raw triangles in one batch and 1.2-1.5 times them draw by draw. Over a GL road
// the program's own code is about 3 % of the CPU and llvmpipe 94 % (79 % in its compiled
// pixel shaders), so the ratios measure llvmpipe shading the frame's real states (fog,
// blending, two texture stages) and changing them between draws, which one batch of one
// texture and one blend does not: they are no measure of the device's own cost. The
// headless replay plays about 210 (176-217) frames of play per 1/60 s: with the sound
// counted rather than decoded, the stage's loading (the null device still decodes every
// picture, so a damaged one fails as it would through OpenGL: a quarter of the run in the
// PNG decoder) and the draw list's execution (29 %: its matrices, which game logic reads,
// and the engine's state) are most of a frame, the sound 3 %. Paced, the title's first
// frame comes about 8.6 s after the exec (9.0 s on a loaded machine) against the 8.18 s
// its 490 frames take at 59.878 a second: a scene's end hands its drawing to llvmpipe, so
// the frame is rasterised while the pacing waits, not inside Present after it.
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
    double start = 0; // the exec, on the steady clock in seconds
    long peakKb = 0;
};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the program in `root` with the variables given, its trace into trace.txt; headless,
// and unpaced unless `paced`.
RunResult RunProgram(const fs::path& root, const std::vector<std::string>& env,
                     bool paced = false) {
    RunResult r;
    r.start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir("/") != 0) _exit(127);
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        setenv("VREK_HEADLESS", "1", 1);
        if (!paced) setenv("VREK_NO_PACING", "1", 1);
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
    double end = 0; // the frame's end on the steady clock, seconds
};
std::vector<FrameTime> ReadTimes(const fs::path& path) {
    std::vector<FrameTime> out;
    std::istringstream text(ReadText(path));
    unsigned frame = 0;
    FrameTime t;
    long long clock = 0;
    while (text >> frame >> t.us >> t.vertices >> clock) {
        t.end = double(clock) / 1e6;
        out.push_back(t);
    }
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

// A figure's runs: median and spread.
struct Spread {
    std::vector<double> runs;
    double Median() const {
        std::vector<double> v = runs;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::string Text(const char* format) const {
        char one[64], low[64], high[64];
        std::snprintf(one, sizeof one, format, Median());
        if (runs.size() < 2) return one;
        std::snprintf(low, sizeof low, format, *std::min_element(runs.begin(), runs.end()));
        std::snprintf(high, sizeof high, format, *std::max_element(runs.begin(), runs.end()));
        return std::string(one) + " (" + low + "-" + high + ")";
    }
};

const char* Met(bool met) {
    return met ? "met" : "NOT met";
}

constexpr double kFrameRate = 59.878;

} // namespace

int main() {
    setenv("LP_NUM_THREADS", "0", 0);
    const char* runsText = std::getenv("VREK_BENCH_RUNS");
    const int runs = runsText ? std::max(1, std::atoi(runsText)) : 3;
    const fs::path build = BuildPath();
    const char* sourceDir = std::getenv("VREK_SOURCE_DIR");
    const fs::path source = sourceDir ? fs::path(sourceDir) : build / "..";
    const fs::path script = source / "tests" / "App" / "Road" / "ospel.txt";
    const fs::path startScript = source / "bench" / "Road" / "start.txt";
    if (!fs::exists(script) || !fs::exists(startScript))
        return Fail("no road scripts under " + source.string());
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
    const std::string startInput = "VREK_INPUT_SCRIPT=" + startScript.string();
    constexpr int kStretch = 120;
    constexpr int kRoadFrames = 17000;

    Spread gl, raw, rawEach, ratio, ratioEach, logic, logicMax, replay, titlePaced, titleUnpaced,
        stagePaced, nullMb, glMb;
    std::map<std::string, int> on, fast;
    int heaviest = 0, typical = 0;
    long best = -1;
    double vertices = 0;
    plat::GlFrameCapture frame;
    for (int run = 0; run < runs; ++run) {
        // The whole road on the null device: the milestones, the digest and each frame's time.
        freshData();
        const RunResult null = RunProgram(
            root, {"VREK_LOG=1", "VREK_NULL_DEVICE=1", "VREK_FRAMES=" + std::to_string(kRoadFrames),
                   input, "VREK_DIGEST=" + (root / "digest.txt").string(),
                   "VREK_FRAME_TIMES=" + (root / "null-times.txt").string()});
        on = Requests(ReadText(root / "trace.txt"));
        if (null.status != 0 || !on.count("9/11") || !on.count("11/0"))
            return Fail("the road did not reach the stage result on the null device");
        const std::vector<FrameTime> nullTimes = ReadTimes(root / "null-times.txt");
        if (nullTimes.size() < size_t(on["11/0"])) return Fail("the null road's frame times");
        nullMb.runs.push_back(double(null.peakKb) / 1024.0);
        if (run == 0) {
            std::vector<std::string> digest;
            std::istringstream lines(ReadText(root / "digest.txt"));
            for (std::string line; std::getline(lines, line);)
                digest.push_back(line);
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
            heaviest = bossFrom;
            long sum = 0;
            for (int i = bossFrom; i < bossTo; ++i) {
                sum += Field(digest[size_t(i)], "eshots");
                if (i - bossFrom >= kStretch) sum -= Field(digest[size_t(i - kStretch)], "eshots");
                if (i - bossFrom >= kStretch - 1 && sum > best)
                    best = sum, heaviest = i - kStretch + 2;
            }
            // The quickest start's milestones, for the start-up runs' lengths.
            freshData();
            if (RunProgram(root,
                           {"VREK_LOG=1", "VREK_NULL_DEVICE=1", "VREK_FRAMES=1500", startInput})
                    .status != 0)
                return Fail("the quickest start did not run");
            fast = Requests(ReadText(root / "trace.txt"));
            if (!fast.count("4/0") || !fast.count("9/11"))
                return Fail("the quickest start reached no stage");
        }
        double glSum = 0, logicSum = 0, most = 0;
        for (int f = heaviest; f < heaviest + kStretch; ++f) {
            const double us = double(nullTimes[size_t(f - 1)].us);
            logicSum += us / 1000.0 / kStretch;
            most = std::max(most, us / 1000.0);
        }
        logic.runs.push_back(logicSum);
        logicMax.runs.push_back(most);
        double stageSeconds = 0;
        for (int f = on["9/11"]; f < on["11/0"]; ++f)
            stageSeconds += double(nullTimes[size_t(f - 1)].us) / 1e6;
        replay.runs.push_back(double(on["11/0"] - on["9/11"]) / stageSeconds / 60.0);

        // The same road through OpenGL, every frame rasterised; the frame after the stretch is
        // captured, so no capture falls inside it.
        freshData();
        fs::create_directories(root / "capture");
        const RunResult glRun =
            RunProgram(root, {"VREK_FRAMES=" + std::to_string(kRoadFrames), input,
                              "VREK_CAPTURE=" + std::to_string(heaviest + kStretch),
                              "VREK_CAPTURE_DIR=" + (root / "capture").string(),
                              "VREK_FRAME_TIMES=" + (root / "gl-times.txt").string()});
        const std::vector<FrameTime> glTimes = ReadTimes(root / "gl-times.txt");
        if (glRun.status != 0 || glTimes.size() < size_t(heaviest + kStretch))
            return Fail("the OpenGL road did not run its frames");
        char after[32];
        std::snprintf(after, sizeof after, "frame-%06d.png", heaviest + kStretch);
        if (!fs::exists(root / "capture" / after))
            return Fail("the OpenGL road wrote no capture after the stretch");
        fs::remove_all(root / "capture");
        glMb.runs.push_back(double(glRun.peakKb) / 1024.0);
        for (int f = heaviest; f < heaviest + kStretch; ++f)
            glSum +=
                double(glTimes[size_t(f - 1)].us - nullTimes[size_t(f - 1)].us) / 1000.0 / kStretch;
        gl.runs.push_back(glSum);
        if (run == 0) {
            for (int f = heaviest; f < heaviest + kStretch; ++f)
                vertices += double(glTimes[size_t(f - 1)].vertices) / kStretch;
            // The frame of the stretch whose vertex count (as the GL device drew it: the null
            // device is told of no mesh) is nearest its mean, its triangles captured in a run that
            // rasterises that frame alone.
            typical = heaviest;
            for (int f = heaviest; f < heaviest + kStretch; ++f)
                if (std::abs(double(glTimes[size_t(f - 1)].vertices) - vertices) <
                    std::abs(double(glTimes[size_t(typical - 1)].vertices) - vertices))
                    typical = f;
            const fs::path triangles = root / "frame.tri";
            freshData();
            fs::create_directories(root / "capture");
            const RunResult one = RunProgram(
                root, {"VREK_FRAMES=" + std::to_string(typical), input, "VREK_DRAW_CAPTURES_ONLY=1",
                       "VREK_CAPTURE=" + std::to_string(typical),
                       "VREK_CAPTURE_DIR=" + (root / "capture").string(),
                       "VREK_GL_TRIANGLES=1:" + triangles.string()});
            fs::remove_all(root / "capture");
            std::string error;
            if (one.status != 0 || !plat::ReadGlFrameCapture(triangles.string(), &frame, &error))
                return Fail("no triangles captured: " + error);
            // The device counts the frames it presents: the capture must be of the frame meant.
            if (frame.submittedVertices != uint64_t(glTimes[size_t(typical - 1)].vertices))
                return Fail("the captured triangles are not those of frame " +
                            std::to_string(typical));
        }
        std::string error;
        const plat::RawGlFrame one =
            plat::DrawRawGlFrame(frame, plat::RawGlSubmit::kOneBatch, 60, &error);
        const plat::RawGlFrame each =
            plat::DrawRawGlFrame(frame, plat::RawGlSubmit::kEachDraw, 60, &error);
        if (one.milliseconds < 0 || each.milliseconds < 0) return Fail(error);
        raw.runs.push_back(one.milliseconds);
        rawEach.runs.push_back(each.milliseconds);
        ratio.runs.push_back(glSum / one.milliseconds);
        ratioEach.runs.push_back(glSum / each.milliseconds);
        if (run == 0)
            std::printf("frame %d: %llu vertices in %zu draws, %zu textures, %u clears; %u "
                        "vertices after culling and clipping, batched with texture %d, blend %s "
                        "(GL 0x%x, 0x%x)\n",
                        typical, static_cast<unsigned long long>(frame.submittedVertices),
                        frame.draws.size(), frame.textures.size(), frame.clears, one.vertices,
                        one.texture, one.blend ? "on" : "off", one.blendSource, one.blendDest);

        // Start-up through OpenGL: the exec to the end of the title's first frame (the frame
        // after its request), paced and unpaced; paced to stage 1's first frame.
        const auto startUp = [&](int frames, bool paced, double* out) {
            freshData();
            const RunResult r =
                RunProgram(root,
                           {"VREK_FRAMES=" + std::to_string(frames), startInput,
                            "VREK_FRAME_TIMES=" + (root / "start-times.txt").string()},
                           paced);
            const std::vector<FrameTime> t = ReadTimes(root / "start-times.txt");
            if (r.status != 0 || t.size() < size_t(frames)) return false;
            *out = t[size_t(frames - 1)].end - r.start;
            return true;
        };
        double paced = 0, unpaced = 0, stage = 0;
        if (!startUp(fast["4/0"] + 1, true, &paced) || !startUp(fast["4/0"] + 1, false, &unpaced) ||
            !startUp(fast["9/11"] + 1, true, &stage))
            return Fail("a start-up run failed");
        titlePaced.runs.push_back(paced);
        titleUnpaced.runs.push_back(unpaced);
        stagePaced.runs.push_back(stage);
        std::fprintf(stderr, "bench_road: run %d of %d done\n", run + 1, runs);
    }

    const double titleFrames = double(fast["4/0"] + 1) / kFrameRate;
    const double stageFrames = double(fast["9/11"] + 1) / kFrameRate;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "road of one game (OSPEL, stage 1 cleared on frame %d); %d runs, LP_NUM_THREADS=%s; "
        "medians, the runs' range in brackets\n",
        on["11/0"], runs, threads ? threads : "");
    std::printf("1. heaviest stretch, frames %d-%d (%ld enemy shots a frame), %.0f vertices a "
                "frame, every frame rasterised:\n   GL device %s ms a frame less the null "
                "device's; raw OpenGL, frame %d's triangles in one batch: %s ms;\n   %sx; draw "
                "by draw %s ms, %sx (no aims: the raw drawing leaves out the frame's states)\n",
                heaviest, heaviest + kStretch - 1, best / kStretch, vertices,
                gl.Text("%.3f").c_str(), typical, raw.Text("%.3f").c_str(),
                ratio.Text("%.2f").c_str(), rawEach.Text("%.3f").c_str(),
                ratioEach.Text("%.2f").c_str());
    std::printf("2. game logic of a frame on the null device over the stretch: %s ms, at most %s "
                "ms (aim < 1 ms: %s)\n",
                logic.Text("%.3f").c_str(), logicMax.Text("%.3f").c_str(),
                Met(logic.Median() < 1.0));
    std::printf("3. headless replay of stage 1 on the null device: %s frames of play per 1/60 s "
                "of real time (aim >= 200: %s)\n",
                replay.Text("%.0f").c_str(), Met(replay.Median() >= 200));
    std::printf("4. start-up through OpenGL, the boot skipped with START as soon as it is taken:\n"
                "   to the title's first frame (frame %d), paced: %s s; its frames alone take "
                "%.3f s (aim: within 0.5 s of them: %s);\n   unpaced: %s s (no aim);\n"
                "   to stage 1's first frame (frame %d) with every menu pressed on the first frame "
                "it takes it, paced: %s s; its frames alone %.3f s (no aim)\n",
                fast["4/0"] + 1, titlePaced.Text("%.3f").c_str(), titleFrames,
                Met(titlePaced.Median() <= titleFrames + 0.5), titleUnpaced.Text("%.3f").c_str(),
                fast["9/11"] + 1, stagePaced.Text("%.3f").c_str(), stageFrames);
    std::printf("5. peak resident memory of the road (%d frames): %s MB on the null device (no "
                "aim); %s MB through OpenGL with every frame rasterised (aim < 200 MB: %s)\n",
                kRoadFrames, nullMb.Text("%.1f").c_str(), glMb.Text("%.1f").c_str(),
                Met(glMb.Median() < 200));
    fs::remove_all(root);
    return 0;
}
