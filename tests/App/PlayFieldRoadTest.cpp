// The play field over a whole road on the kit's Data: OSPEL's road played on the null device
// (its trace and state digest) and through OpenGL, drawing the frames it captures. The
// captures are checked where the field once drew wrongly: the ground under the camera
// through the stage's first seconds (under the mist it opens in) and every 100 frames
// from map time 300 on, the light stone's frames, the stage caption's frames (when the
// robot stands in the field), the frames when the dam crosses it, and the frames around
// the mid-boss's scroll loops, where the ground moves on at the scroll's speed. On VARO's
// road the large type-8 craft comes in at the top without a black slab. On OSPEL's and
// VARO's roads the second half's first boats rise, dark, out of a lake: hulls in water,
// not black slabs in the grass. From the digests' map times the map objects are followed
// frame by frame, on OSPEL's and VARO's roads: none comes into view whole in the middle of
// the field. The road's log reports no fault.
#include "tests/App/ProgramRun.h"
#include "tests/App/RoadSettings.h"

#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/StageTimeline.h"
#include "tools/datakit/lib/StandInStageOne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace programrun;

namespace {

namespace fs = std::filesystem;

// A road played on the null device: its trace, digest and the frames of its requests.
struct NullRoad {
    std::string trace;
    std::vector<programrun::DigestLine> digest;
    std::map<std::string, int> on; // the first frame of each scene request
};

std::string RoadInputs(const std::string& road) {
    return "VREK_LOG=1 VREK_INPUT_SCRIPT=" + RoadScript(road + ".txt").string() + " ";
}

int RoadFrames(const std::string& road) {
    const std::string lines = ReadText(RoadScript(road + ".txt"));
    return std::atoi(lines.c_str() + lines.rfind('\n', lines.size() - 2) + 1);
}

void PlayOnNull(const ProgramRun& run, const std::string& road, NullRoad* out) {
    ASSERT_TRUE(run.WriteKitData());
    ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
    const fs::path digest = run.Root() / "digest.txt";
    ASSERT_EQ(run.Run(RoadFrames(road), "",
                      RoadInputs(road) + "VREK_NULL_DEVICE=1 VREK_DIGEST=" + digest.string() + " "),
              0)
        << run.Trace();
    out->trace = run.Trace();
    out->digest = ReadDigests(digest);
    for (const auto& [request, frame] : TakenRequests(out->trace))
        out->on.emplace(request, frame);
    ASSERT_TRUE(out->on.count("9/11") && out->on.count("11/0")) << out->trace;
}

// Each of OSPEL's and VARO's roads played on the null device, then handed on with its run.
void OnOspelsAndVarosRoads(const std::function<void(const char* name, const ProgramRun& run,
                                                    const NullRoad& road)>& then) {
    for (const char* name : {"ospel", "varo"}) {
        SCOPED_TRACE(name);
        ProgramRun run;
        NullRoad road;
        PlayOnNull(run, name, &road);
        if (::testing::Test::HasFatalFailure()) return;
        then(name, run, road);
    }
}

// The map time of a digest line; -1 before the stage has a map.
float MapTime(const programrun::DigestLine& line) {
    const size_t at = line.tally.find(" mapTime=");
    return at == std::string::npos ? -1.0f : std::strtof(line.tally.c_str() + at + 9, nullptr);
}

// The frames to capture that show map times t0 to t1, about `step` frames apart (a capture
// shows the map as the frame before left it).
std::vector<int> FramesShowing(const std::vector<programrun::DigestLine>& digest, float t0,
                               float t1, int step) {
    std::vector<int> frames;
    for (const programrun::DigestLine& line : digest)
        if (MapTime(line) >= t0 && MapTime(line) <= t1 &&
            (frames.empty() || int(line.frame) >= frames.back() + step))
            frames.push_back(int(line.frame) + 1);
    return frames;
}

std::string CaptureList(const std::vector<int>& frames) {
    std::string captures;
    for (int f : frames)
        captures += (captures.empty() ? "" : ",") + std::to_string(f);
    return captures;
}

// ---- The map objects followed from the kit's placements, events and camera.

struct Vec {
    float x, y, z;
};
Vec Minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The camera of a map time: the key it stands on, its tilt, and the eye distance of the
// field of view (the camera events, linear between them).
struct View {
    Vec eye, forward, up;
    float distance;
    float fogEnd; // beyond it everything is fog; a large value without fog
};

View ViewAt(float t) {
    using namespace stageone;
    constexpr float kPi = 3.14159265f;
    const float tilt = kTiltDegrees * kPi / 180.0f;
    View v{{0.0f, kHeight, CameraZ(std::floor(t))},
           {0.0f, -std::sin(tilt), -std::cos(tilt)},
           {0.0f, std::cos(tilt), -std::sin(tilt)},
           512.0f,
           1e9f};
    const std::vector<CamEvent> events = CameraEvents();
    const auto distance = [](float fov) { return 240.0f / std::tan(fov * kPi / 360.0f); };
    v.distance = distance(events.back().FovDegrees());
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (t < events[i + 1].Time()) {
            const float f = std::clamp(
                (t - events[i].Time()) / (events[i + 1].Time() - events[i].Time()), 0.0f, 1.0f);
            v.distance =
                distance(events[i].FovDegrees()) +
                f * (distance(events[i + 1].FovDegrees()) - distance(events[i].FovDegrees()));
            break;
        }
    int32_t count = 0;
    const FogSegment* fog = StageTimeline::FogTable(0, &count);
    for (int32_t i = 0; fog && i < count; ++i) {
        const FogSegment& s = fog[i];
        if (float(int32_t(s.t0)) <= t && t <= float(int32_t(s.t1))) {
            v.fogEnd = s.end0 + (t - s.t0) / (s.t1 - s.t0) * (s.end1 - s.end0);
            break;
        }
    }
    return v;
}

enum class Seen { Outside, Partly, Whole, Fogged };

// Where the box of an object at a placement falls in the 480 x 640 field.
Seen SeenAt(const stageone::Object& object, const CamKey& at, const View& view) {
    Vec lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const stageone::Part& p : object.parts) {
        lo = {std::min(lo.x, p.x - p.hx), std::min(lo.y, p.y - p.hy), std::min(lo.z, p.z - p.hz)};
        hi = {std::max(hi.x, p.x + p.hx), std::max(hi.y, p.y + p.hy), std::max(hi.z, p.z + p.hz)};
    }
    // The placement's turn about y (a unit quaternion (0, s, 0, c)).
    const float a = 2.0f * std::atan2(at.qy, at.qw), ca = std::cos(a), sa = std::sin(a);
    int inside = 0, left = 0, right = 0, above = 0, below = 0, behind = 0;
    float nearest = 1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? hi.x : lo.x, y = corner & 2 ? hi.y : lo.y,
                    z = corner & 4 ? hi.z : lo.z;
        const Vec world{at.x + x * ca + z * sa, at.y + y, at.z - x * sa + z * ca};
        const Vec r = Minus(world, view.eye);
        const float depth = Dot(r, view.forward);
        nearest = std::min(nearest, depth);
        if (depth < 8.0f) {
            ++behind;
            continue;
        }
        const float sx = 240.0f + view.distance * r.x / depth;
        const float sy = 320.0f - view.distance * Dot(r, view.up) / depth;
        left += sx<0.0f, right += sx> 480.0f, above += sy<0.0f, below += sy> 640.0f;
        inside += sx >= 0.0f && sx <= 480.0f && sy >= 0.0f && sy <= 640.0f;
    }
    if (behind == 8 || left == 8 || right == 8 || above == 8 || below == 8) return Seen::Outside;
    if (nearest > view.fogEnd) return Seen::Fogged;
    return inside == 8 ? Seen::Whole : Seen::Partly;
}

// The stage's own map-time windows: whether it shows (true) or hides (false) an object and
// its placements at a time; nothing for the objects it leaves to their events.
struct Window {
    int32_t object;
    bool (*shown)(float t);
    bool onlyFirstPlacement; // the robot and its shadow: the object and its placement 0
};
const Window kWindows[] = {
    {32, [](float t) { return t > 7800.0f; }, false},
    {35, [](float t) { return t < 300.0f; }, false},
    {31, [](float t) { return t >= 300.0f && t <= 5000.0f; }, false},
    {39, [](float t) { return t >= 300.0f && t <= 5000.0f; }, false},
    {40, [](float t) { return t >= 556.0f && t <= 776.0f; }, true},
    {41, [](float t) { return t >= 556.0f && t <= 776.0f; }, true},
};
constexpr uint32_t kHiddenClouds[] = {22, 36, 37, 38, 45}; // of object 39, always hidden

// Each placement's visible word and each object's flag through the map times of a road;
// a jump of the time rebuilds the words from the events as the map does. Returns every
// appearance: an object that the frame before was hidden or wholly outside the field and
// now shows whole inside it (not under the fog), as "frame object/placement".
std::vector<std::string> Appearances(const std::vector<programrun::DigestLine>& digest,
                                     int firstFrame, int lastFrame) {
    const std::vector<stageone::Object>& objects = stageone::Objects();
    std::vector<std::vector<uint32_t>> words(objects.size());
    std::vector<uint32_t> cursors(objects.size());
    std::vector<uint8_t> flags(objects.size(), 1);
    std::vector<std::vector<Seen>> before(objects.size());
    for (size_t o = 0; o < objects.size(); ++o) {
        words[o].assign(objects[o].placements.size(), 0);
        before[o].assign(objects[o].placements.size(), Seen::Outside);
    }
    std::vector<std::string> out;
    float last = -2.0f;
    for (const programrun::DigestLine& line : digest) {
        const int frame = int(line.frame);
        const float t = MapTime(line);
        if (frame < firstFrame || frame > lastFrame || t < 0.0f) continue;
        const bool first = last < -1.0f;
        for (size_t o = 0; o < objects.size(); ++o) {
            const auto toggle = [&](uint32_t i) {
                if (i < words[o].size()) ToggleVisible(words[o][i]);
            };
            if (t == last + 1.0f) {
                StepEvents(objects[o].events, cursors[o], t, toggle);
            } else if (t != last) {
                std::fill(words[o].begin(), words[o].end(), 0u);
                SeekEvents(objects[o].events, cursors[o], t, toggle);
            }
        }
        for (const Window& w : kWindows) {
            const bool on = w.shown(t);
            flags[size_t(w.object)] = on;
            for (size_t p = 0; p < words[size_t(w.object)].size(); ++p)
                if (p == 0 || !w.onlyFirstPlacement) words[size_t(w.object)][p] = on;
        }
        for (uint32_t p : kHiddenClouds)
            if (p < words[39].size()) words[39][p] = 0;
        last = t;
        const View view = ViewAt(t);
        for (size_t o = 0; o < objects.size(); ++o)
            for (size_t p = 0; p < words[o].size(); ++p) {
                const Seen now = flags[o] && words[o][p]
                                     ? SeenAt(objects[o], objects[o].placements[p], view)
                                     : Seen::Outside;
                if (!first && now == Seen::Whole && before[o][p] == Seen::Outside)
                    out.push_back(std::to_string(frame) + " " + objects[o].name + "/" +
                                  std::to_string(p));
                before[o][p] = now;
            }
    }
    return out;
}

// ---- The pictures.

int Sum(uint32_t c) {
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}

// Pixels of the field (below the score panel, above the bomb and life gauges) that are
// black: the clear colour, or an opaque texel that should have been see-through.
int BlackPixels(const Picture& p) {
    int n = 0;
    for (uint32_t y = 60; y < 590; ++y)
        for (uint32_t x = 0; x < p.w; ++x)
            n += Sum(p.At(x, y)) < 24;
    return n;
}

// A pale sky blue, which the ground never is (its fields, woods, river and roads are
// darker or greener even under the fog of the lower field).
bool SkyLike(uint32_t c) {
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return r > 110 && g > 150 && b > 190 && b > r + 40 && b > g + 10;
}

// Probes in the lower field, left, middle and right, where the camera looks down on the
// ground close by: the map's pixels, neither the clear colour nor sky.
std::vector<std::string> GroundMissing(const Picture& p) {
    std::vector<std::string> out;
    for (uint32_t y : {340u, 420u, 500u, 560u})
        for (uint32_t x : {10u, 120u, 360u, 470u}) {
            const uint32_t c = p.At(x, y);
            if (Sum(c) < 24 || SkyLike(c)) {
                char text[48];
                std::snprintf(text, sizeof text, "%u,%u=%06X", x, y, c & 0xFFFFFFu);
                out.push_back(text);
            }
        }
    return out;
}

// The share of the field's pixels in rows y0..y1 (every third one looked at) that are
// black or sky: the ground covers the field where it is small.
float SkyShare(const Picture& p, uint32_t y0, uint32_t y1) {
    int n = 0, of = 0;
    for (uint32_t y = y0; y < y1; y += 3)
        for (uint32_t x = 0; x < p.w; x += 3) {
            const uint32_t c = p.At(x, y);
            n += Sum(c) < 24 || SkyLike(c);
            ++of;
        }
    return float(n) / float(of);
}

// The largest share of near-black pixels in any band of 60 rows of the field: a black
// box, not the dark seams and outlines of what is drawn.
float DarkestBand(const Picture& p) {
    float most = 0.0f;
    for (uint32_t y0 = 0; y0 + 60 <= 590; y0 += 10) {
        int n = 0;
        for (uint32_t y = y0; y < y0 + 60; ++y)
            for (uint32_t x = 0; x < p.w; ++x)
                n += Sum(p.At(x, y)) < 48;
        most = std::max(most, float(n) / float(60 * p.w));
    }
    return most;
}

// How far the ground moved down the field from one frame to the next, in whole pixels: in
// each of eight strips side by side, the shift of its lower middle rows that matches the
// later picture best; the middle of the eight, as shots and smoke crossing a few strips
// move their own ways.
int GroundShift(const Picture& before, const Picture& after) {
    std::vector<int> shifts;
    for (uint32_t x0 = 0; x0 + 60 <= after.w; x0 += 60) {
        int best = 0;
        long bestDifference = -1;
        for (int d = -4; d <= 24; ++d) {
            long difference = 0;
            for (uint32_t y = 380; y < 470; ++y)
                for (uint32_t x = x0; x < x0 + 60; x += 2)
                    difference += std::abs(Sum(after.At(x, y)) - Sum(before.At(x, y - d)));
            if (bestDifference < 0 || difference < bestDifference)
                bestDifference = difference, best = d;
        }
        shifts.push_back(best);
    }
    std::sort(shifts.begin(), shifts.end());
    return shifts[shifts.size() / 2];
}

// Rows that change much more from row to row than along the row (a picture stretched
// along x, into streaks): the most of them within any 48 rows of the field.
int StreakRows(const Picture& p) {
    std::vector<int> streak;
    for (uint32_t y = 60; y + 1 < 590; ++y) {
        int along = 0, across = 0;
        for (uint32_t x = 0; x + 1 < p.w; ++x) {
            along += std::abs(Sum(p.At(x + 1, y)) - Sum(p.At(x, y)));
            across += std::abs(Sum(p.At(x, y + 1)) - Sum(p.At(x, y)));
        }
        streak.push_back(along * 7 < across * 2);
    }
    int most = 0;
    for (size_t y = 0; y + 48 <= streak.size(); ++y)
        most = std::max(
            most, int(std::count(streak.begin() + long(y), streak.begin() + long(y) + 48, 1)));
    return most;
}

// The trace's lines that look like faults.
std::vector<std::string> FaultLines(const std::string& trace) {
    std::vector<std::string> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (lower.find("error") != std::string::npos ||
            lower.find("not part of this build") != std::string::npos)
            out.push_back(line);
    }
    return out;
}

TEST(PlayFieldRoadTest, OspelsRoadDrawsTheGroundAndItsSceneryWithoutFaultsAndLogsNone) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    NullRoad road;
    PlayOnNull(run, "ospel", &road);
    // A fresh Data: the first run builds the cache archives, which is no fault.
    EXPECT_EQ(FaultLines(road.trace), std::vector<std::string>{});
    EXPECT_NE(road.trace.find("building the cache archive \\cache\\common"), std::string::npos);

    // The captures: every 30 frames through the stage's first 300 frames of map time (from
    // the 20th, when the fade-in has lifted), every 100 frames from map time 300 to the
    // stage result, and the frames of the stage caption (the robot stands in the field),
    // the dam's two crossings and the light stone's wave. A capture shows the map as the
    // frame before left it.
    const int stageEnd = road.on["11/0"];
    std::vector<int> opening, ground;
    for (const programrun::DigestLine& line : road.digest) {
        const float t = MapTime(line);
        const int frame = int(line.frame) + 1;
        if (t >= 20.0f && t < 300.0f && (opening.empty() || frame >= opening.back() + 30))
            opening.push_back(frame);
        if (t >= 302.0f && int(line.frame) < stageEnd - 60 &&
            (ground.empty() || int(line.frame) >= ground.back() + 100))
            ground.push_back(int(line.frame));
    }
    ASSERT_GE(opening.size(), 9u);
    ASSERT_GT(ground.size(), 100u);
    // Three frames about the first, the second and the last of the mid-boss's loops: the
    // last before the map is taken back, the first after it and the one after that.
    std::vector<int> loopFrames;
    std::vector<int> loops;
    for (size_t i = 1; i < road.digest.size(); ++i)
        if (MapTime(road.digest[i]) + 50.0f < MapTime(road.digest[i - 1]) &&
            MapTime(road.digest[i]) > 4000.0f)
            loops.push_back(int(road.digest[i].frame) + 1);
    ASSERT_GE(loops.size(), 3u);
    for (int loop : {loops[0], loops[1], loops.back()})
        loopFrames.insert(loopFrames.end(), {loop - 2, loop - 1, loop, loop + 1});
    const std::vector<int> caption = {1950, 2000, 2050, 2100};
    const std::vector<int> dam = {5100, 14555};
    const std::vector<int> stone = {11300, 11400, 11500};
    std::vector<int> frames = ground;
    for (const std::vector<int>* list : std::initializer_list<const std::vector<int>*>{
             &opening, &loopFrames, &caption, &dam, &stone})
        frames.insert(frames.end(), list->begin(), list->end());
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    const std::string captures = CaptureList(frames);

    // Through OpenGL on the same Data, its archives now built: the same game, and a log
    // without faults again.
    fs::remove(run.Data() / "k3rnk.dat");
    fs::remove(run.Data() / "k3stg.dat");
    ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
    ASSERT_EQ(
        run.Run(frames.back() + 1, captures, RoadInputs("ospel") + "VREK_DRAW_CAPTURES_ONLY=1 "), 0)
        << run.Trace();
    EXPECT_EQ(FaultLines(run.Trace()), std::vector<std::string>{});
    std::map<int, Picture> seen;
    for (int f : frames)
        ASSERT_TRUE(run.ReadCapture(f, &seen[f])) << f;
    for (const auto& [name, list] :
         {std::pair{"caption", &caption}, std::pair{"dam", &dam}, std::pair{"stone", &stone},
          std::pair{"opening", static_cast<const std::vector<int>*>(&opening)}}) {
        std::error_code error;
        fs::copy_file(run.Capture((*list)[1]),
                      fs::current_path() / ("play_field_" + std::string(name) + ".png"),
                      fs::copy_options::overwrite_existing, error);
    }

    // Of the 16 probes, two may fall on shots or effects over the ground.
    for (int f : ground) {
        const std::vector<std::string> missing = GroundMissing(seen[f]);
        EXPECT_LE(missing.size(), 2u) << "frame " << f << ": " << ::testing::PrintToString(missing);
    }
    // No black box under the clouds (the robot's shadow), none round the light stone.
    for (const std::vector<int>* list : {&caption, &stone})
        for (int f : *list)
            EXPECT_LT(BlackPixels(seen[f]), 300) << "frame " << f;
    for (int f : dam)
        EXPECT_LT(StreakRows(seen[f]), 22) << "frame " << f;
    // The stage opens over its ground: the mist at the sides veils it, never a sky.
    for (int f : opening) {
        EXPECT_LE(GroundMissing(seen[f]).size(), 2u) << "frame " << f;
        EXPECT_LT(SkyShare(seen[f], 100, 570), 0.04f) << "frame " << f;
    }
    // Taking the map back over a loop moves the ground on as every other frame does.
    for (size_t i = 0; i < loopFrames.size(); i += 4) {
        const int before = loopFrames[i];
        for (int f = before; f < before + 3; ++f) {
            const int shift = GroundShift(seen[f], seen[f + 1]);
            EXPECT_GE(shift, 1) << "frames " << f << "-" << f + 1;
            EXPECT_LE(shift, 2 * GroundShift(seen[before], seen[before + 1]))
                << "frames " << f << "-" << f + 1;
        }
    }
}

// VARO's road meets the large type-8 craft at about map time 5400 of the second half, at
// the top of the field: it comes in lit, textured, no black box over the field.
TEST(PlayFieldRoadTest, VarosRoadMeetsTheLargeCraftWithoutABlackSlab) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    NullRoad road;
    PlayOnNull(run, "varo", &road);
    const std::vector<int> frames = FramesShowing(road.digest, 5390.0f, 5470.0f, 10);
    ASSERT_GE(frames.size(), 8u);
    ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
    ASSERT_EQ(run.Run(frames.back() + 1, CaptureList(frames),
                      RoadInputs("varo") + "VREK_DRAW_CAPTURES_ONLY=1 "),
              0)
        << run.Trace();
    for (int f : frames) {
        Picture p;
        ASSERT_TRUE(run.ReadCapture(f, &p)) << f;
        EXPECT_LT(DarkestBand(p), 0.05f) << "frame " << f;
    }
    std::error_code error;
    fs::copy_file(run.Capture(frames[3]), fs::current_path() / "play_field_large_craft.png",
                  fs::copy_options::overwrite_existing, error);
}

// A near-black shape in the upper field about a screen column, and what lies round it.
struct DarkShape {
    int pixels = 0;
    // Of the ring 5 to 10 pixels outside its box, the share that is water.
    float water = 0.0f;
    // Of its box's bow corners (the outer quarters of its last fifth of rows: the boats head
    // down the field), the share that is near-black: all of a slab's, little of a hull's.
    float bowCorners = 0.0f;
};

// The lake's water, even under the fog at the top of the field: blue over green and red,
// darker than the players' pale blue shots.
bool WaterLike(uint32_t c) {
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return b > r + 40 && b > g + 15 && Sum(c) < 420;
}

DarkShape DarkShapeAbout(const Picture& p, int column) {
    DarkShape s;
    int x0 = column + 60, x1 = column - 60, y0 = 220, y1 = 40;
    for (int y = 40; y < 220; ++y)
        for (int x = column - 60; x < column + 60; ++x)
            if (Sum(p.At(uint32_t(x), uint32_t(y))) < 24) {
                ++s.pixels;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
    if (!s.pixels) return s;
    int water = 0, ring = 0;
    for (int y = std::max(0, y0 - 10); y <= std::min(int(p.h) - 1, y1 + 10); ++y)
        for (int x = std::max(0, x0 - 10); x <= std::min(int(p.w) - 1, x1 + 10); ++x)
            if (x < x0 - 4 || x > x1 + 4 || y < y0 - 4 || y > y1 + 4) {
                water += WaterLike(p.At(uint32_t(x), uint32_t(y)));
                ++ring;
            }
    s.water = float(water) / float(ring);
    const int quarter = (x1 - x0 + 1) / 4, fifth = (y1 - y0 + 1) / 5;
    int dark = 0, corners = 0;
    for (int y = y1 - fifth; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (x < x0 + quarter || x > x1 - quarter) {
                dark += Sum(p.At(uint32_t(x), uint32_t(y))) < 24;
                ++corners;
            }
    s.bowCorners = corners ? float(dark) / float(corners) : 0.0f;
    return s;
}

// The second half opens with two boats that rise out of the depth: drawn small and unlit
// for about 70 frames from map times 4901 and 4920, at x = -80 and 80 near the top of the
// field (screen columns 160 and 320). On OSPEL's and VARO's roads every dark shape there
// lies in the lake's water, not on grass or under scenery, and is a hull narrowing to its
// bow rather than a black slab.
TEST(PlayFieldRoadTest, TheSecondHalfsFirstBoatsRiseDarkOutOfTheLake) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    OnOspelsAndVarosRoads([](const char* name, const ProgramRun& run, const NullRoad& road) {
        const std::vector<int> frames =
            FramesShowing(road.digest, stageone::kLakeTimes[0], stageone::kLakeTimes[1], 5);
        ASSERT_GE(frames.size(), 16u);
        ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
        ASSERT_EQ(run.Run(frames.back() + 1, CaptureList(frames),
                          RoadInputs(name) + "VREK_DRAW_CAPTURES_ONLY=1 "),
                  0)
            << run.Trace();
        std::vector<float> bows;
        for (int f : frames) {
            Picture p;
            ASSERT_TRUE(run.ReadCapture(f, &p)) << f;
            for (int column : {160, 320}) {
                const DarkShape s = DarkShapeAbout(p, column);
                // Fewer: not up yet, lit, or its last edge going.
                if (s.pixels < 300) continue;
                EXPECT_GT(s.water, 0.4f) << "frame " << f << ", column " << column;
                bows.push_back(s.bowCorners);
            }
        }
        // Shots and the options cross the boats' bows now and then.
        ASSERT_GE(bows.size(), 12u);
        std::sort(bows.begin(), bows.end());
        EXPECT_LT(bows[bows.size() / 2], 0.25f) << ::testing::PrintToString(bows);
        std::error_code error;
        fs::copy_file(run.Capture(frames[frames.size() / 3]),
                      fs::current_path() / ("play_field_boats_" + std::string(name) + ".png"),
                      fs::copy_options::overwrite_existing, error);
    });
}

// From map time 300 on (the stage's first frames show everything at once), no map object
// comes into view whole inside the field on OSPEL's and VARO's roads: on the frames the
// stage switches objects on, nor when it takes the camera back over a boss's loop.
TEST(PlayFieldRoadTest, NoSceneryAppearsWholeInsideTheField) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    OnOspelsAndVarosRoads([](const char*, const ProgramRun&, const NullRoad& road) {
        int first = 0;
        for (const programrun::DigestLine& line : road.digest)
            if (!first && MapTime(line) >= 0.0f) first = int(line.frame);
        ASSERT_GT(first, 0);
        EXPECT_EQ(Appearances(road.digest, first, road.on.at("11/0")), std::vector<std::string>{});
    });
}

} // namespace
