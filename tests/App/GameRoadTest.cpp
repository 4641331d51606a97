// The road of one game, played end to end by the real program on the kit's Data: from the
// boot through the title, the select screens and the whole of stage 1 (both bosses beaten
// by a scripted play) to the result screens, the name entry, the ranking and back to the
// title. Each road is played twice from one script: on the null device, whose trace and
// state digests give the frames of the milestones, and through OpenGL, drawing only the
// frames it captures there; both must take the same scene requests on the same frames.
// The first play only counts its sound through the frames (nobody hears it), the second
// decodes and mixes it: every sound must answer the same on every frame of both.
// The captures of each screen and of the two boss fights are kept beside the test program.
#include "tests/App/ProgramRun.h"
#include "tests/App/RoadSettings.h"

#include "App/HeadlessRun.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/Ranking.h"
#include "Game/Core/Replay.h"
#include "Sound/OggVorbis.h"
#include "tools/datakit/lib/StandInTitleArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace programrun;

namespace {

namespace fs = std::filesystem;

// The scene requests of a run without the empty turns.
std::vector<std::string> Milestones(const std::string& trace, std::map<std::string, int>* first) {
    std::vector<std::string> order;
    for (const auto& [request, frame] : TakenRequests(trace)) {
        if (request == "0/0") continue;
        order.push_back(request);
        first->emplace(request, frame);
    }
    return order;
}

// Each boss of a digest, in the order they came (a span of frames with a boss in play):
// the frames of its fight (state 3) and whether it was destroyed (state 6).
struct BossSpan {
    std::vector<int> fight;
    bool destroyed = false;
};
std::vector<BossSpan> Bosses(const std::vector<programrun::DigestLine>& digest) {
    std::vector<BossSpan> bosses;
    bool present = false;
    for (const programrun::DigestLine& line : digest) {
        const size_t at = line.tally.find(" boss=");
        const bool here = at != std::string::npos && line.tally[at + 6] != '-';
        if (here && !present) bosses.emplace_back();
        present = here;
        if (!here) continue;
        if (line.tally.compare(at + 6, 2, "3/") == 0)
            bosses.back().fight.push_back(int(line.frame));
        if (line.tally.compare(at + 6, 2, "6/") == 0) bosses.back().destroyed = true;
    }
    return bosses;
}

// Distinct colours (to 4 bits a channel) of a picture: a screen that drew something.
int Colours(const Picture& p) {
    std::vector<bool> seen(4096);
    int n = 0;
    for (uint32_t c : p.pixels) {
        const uint32_t key = ((c >> 12) & 0xF00) | ((c >> 8) & 0xF0) | ((c >> 4) & 0xF);
        if (!seen[key]) seen[key] = true, ++n;
    }
    return n;
}

// Pixels of two pictures further apart than a small tolerance.
int Changed(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        n += !NearRgb(a.pixels[i], b.pixels[i], 24);
    return n;
}

// Bright, saturated pixels: bullets, shots and flashes over the darker field.
int Bright(const Picture& p) {
    int n = 0;
    for (uint32_t c : p.pixels) {
        const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        n += r + g + b > 600;
    }
    return n;
}

struct Road {
    const char* name;  // the script's file and the captures' prefix
    bool duet;         // two players: the pad's script beside the keyboard's
    int32_t rankSlot;  // the ranking slot the new row goes to; -1: its character's
    bool talk = false; // talk scenes on: the tutorial, the prologue and the boss's talk
};

struct Shot {
    const char* screen;
    int frame;
};

std::string CaptureList(const std::vector<Shot>& shots) {
    std::string captures;
    for (const Shot& s : shots)
        captures += (captures.empty() ? "" : ",") + std::to_string(s.frame);
    return captures;
}

// Each shot's capture read, kept beside the test program as road_<prefix>_<screen>.png and
// checked to have drawn something.
std::map<std::string, Picture> KeepShots(const ProgramRun& run, const std::vector<Shot>& shots,
                                         const std::string& prefix) {
    std::map<std::string, Picture> seen;
    for (const Shot& s : shots) {
        EXPECT_TRUE(run.ReadCapture(s.frame, &seen[s.screen])) << s.screen << " " << s.frame;
        std::error_code error;
        fs::copy_file(run.Capture(s.frame),
                      fs::current_path() / ("road_" + prefix + "_" + s.screen + ".png"),
                      fs::copy_options::overwrite_existing, error);
        EXPECT_GT(Colours(seen[s.screen]), 12) << s.screen << " drew nothing";
    }
    return seen;
}

// Every screen differs from the one before it.
void ExpectEachShotChanged(const std::vector<Shot>& shots, std::map<std::string, Picture>& seen) {
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GT(Changed(seen[shots[i - 1].screen], seen[shots[i].screen]), 20000)
            << shots[i - 1].screen << " / " << shots[i].screen;
}

// The title's picture of a visit under its band, at two places.
void ExpectTitlePicture(const Picture& seen, int32_t visit) {
    const plat::Image title = StandInTitlePicture(visit);
    for (auto [x, y] : {std::pair{40u, 120u}, std::pair{60u, 500u}})
        EXPECT_TRUE(NearRgb(seen.At(x, y), title.pixels[y * 512 + x], 12))
            << "visit " << visit << ": " << x << "," << y;
}

// The first frame of a digest whose tally has a text; 0 when none has.
int FirstWith(const std::vector<programrun::DigestLine>& digest, const char* text) {
    for (const programrun::DigestLine& line : digest)
        if (line.tally.find(text) != std::string::npos) return int(line.frame);
    return 0;
}

// The lines of a text file.
std::vector<std::string> Lines(const fs::path& path) {
    std::istringstream text(ReadText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The variables of a run whose frame-stepped sound is decoded and mixed as if heard, its
// sound's answers written to a file.
std::string HeardSound(const fs::path& states) {
    return "VREK_SOUND_MIX=1 VREK_SOUND_STATES=" + states.string() + " ";
}
std::string CountedSound(const fs::path& states) {
    return "VREK_SOUND_STATES=" + states.string() + " ";
}

// Two runs' sound answered the same on each of their first `frames` frames (and both ran
// that far).
void ExpectSameSound(const fs::path& counted, const fs::path& heard, size_t frames) {
    const std::vector<std::string> a = Lines(counted), b = Lines(heard);
    ASSERT_GE(a.size(), frames);
    ASSERT_GE(b.size(), frames);
    for (size_t f = 0; f < frames; ++f)
        ASSERT_EQ(a[f], b[f]) << "counted / decoded sound, frame " << f + 1;
}

// Two runs' state digests the same on each of their first `frames` frames.
void ExpectSameDigests(const fs::path& first, const fs::path& second, size_t frames) {
    const std::vector<programrun::DigestLine> a = ReadDigests(first), b = ReadDigests(second);
    ASSERT_GE(a.size(), frames);
    ASSERT_GE(b.size(), frames);
    for (size_t f = 0; f < frames; ++f)
        ASSERT_TRUE(a[f].word == b[f].word) << "frame " << f + 1;
}

// The kit's Data with the road's settings and the default ranking; the road played on the
// null device (its sound counted) and then through OpenGL (its sound decoded and mixed);
// every milestone checked, and the two plays' state digests and sound answers the same on
// every frame.
void PlayTheRoad(const Road& road) {
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    ASSERT_EQ(SaveSettings(RoadSettings(road.duet), (run.Data() / "VEL3.dat").c_str()), 0);
    const fs::path script = RoadScript(std::string(road.name) + ".txt");
    ASSERT_TRUE(fs::exists(script)) << script;
    std::string inputs = "VREK_LOG=1 VREK_INPUT_SCRIPT=" + script.string() + " ";
    if (road.duet) inputs += "VREK_PAD_SCRIPT=" + script.string() + ".pad ";
    // The script's last line leaves the ranking to end (on its own time, which a long result
    // tally delays); the title is back within 2000 frames, and may ask for its attract demo.
    const std::string lines = ReadText(script);
    const int kFrames = std::atoi(lines.c_str() + lines.rfind('\n', lines.size() - 2) + 1) + 2000;
    ASSERT_GT(kFrames, 10000);

    // On the null device: the milestones' frames, the boss fights from the digest.
    const fs::path digestPath = run.Root() / "digest.txt";
    const fs::path counted = run.Root() / "sound.txt", heard = run.Root() / "gl_sound.txt";
    ASSERT_EQ(run.Run(kFrames, "",
                      inputs + CountedSound(counted) +
                          "VREK_NULL_DEVICE=1 VREK_DIGEST=" + digestPath.string() + " "),
              0)
        << run.Trace();
    std::map<std::string, int> on;
    std::vector<std::string> order = Milestones(run.Trace(), &on);
    std::vector<std::string> road1 = {"3/3",  "1/0",  "2/0",  "3/0",  "4/0", "5/0", "9/11",
                                      "11/0", "12/2", "12/1", "13/0", "3/4", "3/1", "4/0"};
    // With talk scenes the tutorial (7) and the prologue (8) come before the stage.
    if (road.talk) road1.insert(road1.begin() + 6, {"7/0", "8/11"});
    if (order.size() == road1.size() + 1 && order.back().rfind("10/", 0) == 0) {
        on.erase(order.back());
        order.pop_back();
    }
    ASSERT_EQ(order, road1) << run.Trace();
    int titleAgain = 0;
    for (const auto& [request, frame] : TakenRequests(run.Trace()))
        if (request == "4/0") titleAgain = frame;
    EXPECT_EQ(run.Trace().find("is not part of this build"), std::string::npos);
    const std::vector<programrun::DigestLine> digest = ReadDigests(digestPath);
    ASSERT_EQ(digest.size(), size_t(kFrames));
    // Both bosses fought and destroyed before the stage asked for its result.
    const std::vector<BossSpan> bosses = Bosses(digest);
    ASSERT_EQ(bosses.size(), 2u) << "the mid-boss and the boss";
    for (const BossSpan& boss : bosses) {
        ASSERT_FALSE(boss.fight.empty());
        EXPECT_TRUE(boss.destroyed);
    }
    EXPECT_LT(bosses[1].fight.back(), on["11/0"]);
    const auto fightMiddle = [&](size_t b) { return bosses[b].fight[bosses[b].fight.size() / 2]; };
    // With talk scenes the boss arrives with its talk (state 2), in which the player waits
    // (state 4), before it fights.
    const int bossTalk = road.talk ? FirstWith(digest, " boss=2/") : 0;
    if (road.talk) {
        ASSERT_GT(bossTalk, bosses[0].fight.back());
        ASSERT_LT(bossTalk, bosses[1].fight.front());
        EXPECT_NE(digest[size_t(bossTalk) + 60].tally.find(" player=4/"), std::string::npos);
    }

    // Through OpenGL: one capture in the middle of each screen's time and of each fight.
    const auto mid = [&](const char* from, const char* to) { return (on[from] + on[to]) / 2; };
    std::vector<Shot> shots = {
        {"loading", (on["3/3"] + on["2/0"]) / 2}, {"title", on["5/0"] - 140},
        {"mode_select", on["5/0"] + 150},         {"character_select", on["9/11"] - 170},
        {"stage_caption", on["9/11"] + 640},      {"midboss_fight", fightMiddle(0)},
        {"boss_fight", fightMiddle(1)},           {"stage_result", mid("11/0", "12/2")},
        {"trial_notice", mid("12/2", "12/1")},    {"game_result", mid("12/1", "13/0")},
        {"ranking", mid("13/0", "3/4")},          {"title_again", titleAgain + 60},
    };
    if (road.talk) {
        shots[3] = {"character_select", on["7/0"] - 170};
        shots.insert(shots.begin() + 4,
                     {{"tutorial", mid("7/0", "8/11")}, {"prologue", on["8/11"] + 100}});
        shots.insert(shots.begin() + 8, {"boss_talk", bossTalk + 60});
    }
    // The second play starts from the same files as the first: no ranking or stage records.
    fs::remove(run.Data() / "k3rnk.dat");
    fs::remove(run.Data() / "k3stg.dat");
    ASSERT_EQ(SaveSettings(RoadSettings(road.duet), (run.Data() / "VEL3.dat").c_str()), 0);
    const int end = titleAgain + 61;
    ASSERT_LE(end, kFrames);
    const fs::path glDigest = run.Root() / "gl_digest.txt";
    ASSERT_EQ(run.Run(end, CaptureList(shots),
                      inputs + HeardSound(heard) +
                          "VREK_DRAW_CAPTURES_ONLY=1 VREK_DIGEST=" + glDigest.string() + " "),
              0)
        << run.Trace();
    std::map<std::string, int> onGl;
    EXPECT_EQ(Milestones(run.Trace(), &onGl), road1) << run.Trace();
    EXPECT_EQ(onGl, on) << "OpenGL and the null device played another game";
    // The same game to the end: the two runs ran at different speeds, and the sound (which
    // talks wait for) is counted in frames, the same whether decoded or not.
    const std::vector<programrun::DigestLine> played = ReadDigests(glDigest);
    ASSERT_EQ(played.size(), size_t(end));
    for (size_t f = 0; f < played.size(); ++f)
        ASSERT_TRUE(played[f].word == digest[f].word) << "frame " << f + 1;
    ExpectSameSound(counted, heard, size_t(end));

    std::map<std::string, Picture> seen = KeepShots(run, shots, road.name);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The loading screen's gradient; the title's first picture under its band.
    EXPECT_TRUE(NearRgb(seen["loading"].At(400, 0), 0xFF27446Fu, 2));
    ExpectTitlePicture(seen["title"], 0);
    ExpectEachShotChanged(shots, seen);
    // The fights are busy with bullets, shots and flashes.
    EXPECT_GT(Bright(seen["midboss_fight"]), 300);
    EXPECT_GT(Bright(seen["boss_fight"]), 300);

    // The ranking file written by the run loads back with the new name on top of its list.
    Ranking saved;
    saved.LoadData((run.Data() / "k3rnk.dat").c_str());
    int found = 0;
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < saved.GetCount(m, s); ++n) {
                const RankEntry& e = *saved.GetEntry(m, s, n);
                if (std::string(e.name1, strnlen(e.name1, 8)) != "AAAA") continue;
                ++found;
                EXPECT_EQ(n, 0) << "the new row on top";
                EXPECT_GT(e.score, 100000u);
                EXPECT_EQ(e.IsDuet(), road.duet);
                if (road.duet)
                    EXPECT_EQ(s, kRankDuetSlot);
                else
                    EXPECT_EQ(s, road.rankSlot >= 0 ? road.rankSlot : e.rankChar1);
            }
    EXPECT_EQ(found, 1) << "one new row named AAAA";
}

// The lines of a script file up to and with a frame.
std::string ScriptUpTo(const fs::path& path, int last) {
    std::istringstream lines(ReadText(path));
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#' && std::atoi(line.c_str()) <= last) out += line + "\n";
    return out;
}

// A side's replay byte of each digest line ("pads=02,00").
std::vector<uint8_t> PadBytes(const std::vector<programrun::DigestLine>& digest, int side) {
    std::vector<uint8_t> bytes;
    for (const programrun::DigestLine& line : digest) {
        const size_t at = line.tally.find(" pads=");
        bytes.push_back(
            at == std::string::npos
                ? 0
                : uint8_t(std::stoul(line.tally.substr(at + 6 + 3 * side, 2), nullptr, 16)));
    }
    return bytes;
}

// A whole stage-1 play (OSPEL's road) recorded: the bytes both sides' pads read on each frame
// of the stage, written by the game's replay writer. Played back headless on the null
// device ten times (the road's boot and menus, then the replay's bytes on the keys), every
// run writes the recorded run's digest lines frame by frame; from another start seed the
// words differ.
TEST(GameRoadTest, TenReplaysOfAWholeStageOnePlayGiveTheRecordedDigestsAndAnotherSeedDoesNot) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
    const fs::path script = RoadScript("ospel.txt");
    const fs::path recorded = run.Root() / "recorded.txt";
    ASSERT_EQ(run.Run(16000, "",
                      "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" + script.string() +
                          " VREK_DIGEST=" + recorded.string() + " "),
              0)
        << run.Trace();
    std::map<std::string, int> on;
    Milestones(run.Trace(), &on);
    ASSERT_TRUE(on.count("9/11") && on.count("11/0")) << run.Trace();
    const int stage = on["9/11"], result = on["11/0"];
    std::vector<programrun::DigestLine> digest = ReadDigests(recorded);
    ASSERT_GE(digest.size(), size_t(result));
    digest.resize(size_t(result));

    // Both sides recorded from the frame after the stage was asked for, and saved.
    Replay::SetFallbackRoot(run.Root().c_str());
    std::vector<uint8_t> replays[2];
    for (int side = 0; side < 2; ++side) {
        const std::vector<uint8_t> bytes = PadBytes(digest, side);
        Replay record;
        record.Open(Replay::kRecord, side ? "/side2.rpd" : "/side1.rpd");
        for (size_t f = size_t(stage); f < bytes.size(); ++f) {
            int32_t counters[8];
            for (int i = 0; i < 8; ++i)
                counters[i] = bytes[f] & (0x80 >> i) ? 0 : -1;
            record.Frame(&counters[0], &counters[1], &counters[2], &counters[3], &counters[4],
                         &counters[5], &counters[6], &counters[7]);
        }
        ASSERT_TRUE(record.Save());
        const std::string image = ReadText(run.Root() / (side ? "side2.rpd" : "side1.rpd"));
        ASSERT_TRUE(UnpackReplay(image.data(), image.size(), replays[side]));
        ASSERT_EQ(replays[side], std::vector<uint8_t>(bytes.begin() + stage, bytes.end())) << side;
    }
    Replay::SetFallbackRoot(nullptr);
    EXPECT_GT(std::count_if(replays[0].begin(), replays[0].end(), [](uint8_t b) { return b; }),
              10000);
    {
        std::ofstream playback(run.Root() / "playback.txt");
        playback << ScriptUpTo(script, stage) << ScriptFromReplay(replays[0], uint32_t(stage) + 1);
    }

    // Eleven playbacks, a few at a time, each with its own lock folder and trace; the last
    // one from seed 2.
    constexpr int kRuns = 11;
    const auto playback = [&](int i) {
        const fs::path dir = run.Root() / ("playback" + std::to_string(i));
        fs::create_directories(dir);
        const std::string command =
            "cd / && XDG_RUNTIME_DIR=" + dir.string() +
            " VREK_HEADLESS=1 VREK_NO_PACING=1 SDL_AUDIODRIVER=dummy VREK_NULL_DEVICE=1"
            " VREK_FRAMES=" +
            std::to_string(result) + (i == kRuns - 1 ? " VREK_SEED=2" : "") +
            " VREK_INPUT_SCRIPT=" + (run.Root() / "playback.txt").string() +
            " VREK_DIGEST=" + (dir / "digest.txt").string() + " " +
            (run.Root() / "bin" / "vel3").string() + " 2>" + (dir / "trace.txt").string();
        return RunShell(command);
    };
    for (int first = 0; first < kRuns; first += 4) {
        std::vector<std::future<int>> runs;
        for (int i = first; i < std::min(kRuns, first + 4); ++i)
            runs.push_back(std::async(std::launch::async, playback, i));
        for (std::future<int>& r : runs)
            EXPECT_EQ(r.get(), 0);
    }
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE("playback " + std::to_string(i));
        const std::vector<programrun::DigestLine> played =
            ReadDigests(run.Root() / ("playback" + std::to_string(i)) / "digest.txt");
        ASSERT_EQ(played.size(), digest.size());
        if (i == kRuns - 1) {
            int same = 0;
            for (size_t f = 0; f < played.size(); ++f)
                same += played[f].word == digest[f].word;
            EXPECT_EQ(same, 0) << "another seed, yet some frames agree";
            continue;
        }
        for (size_t f = 0; f < played.size(); ++f)
            ASSERT_TRUE(played[f].word == digest[f].word && played[f].tally == digest[f].tally)
                << "frame " << f + 1 << ":\n"
                << digest[f].tally << "\n"
                << played[f].tally;
    }
}

// The first frame after `after` on which the first side's player has a state, or -1.
int FirstPlayerState(const std::vector<programrun::DigestLine>& digest, const char* state,
                     int after) {
    for (const programrun::DigestLine& line : digest)
        if (int(line.frame) > after &&
            line.tally.find(std::string(" player=") + state) != std::string::npos)
            return int(line.frame);
    return -1;
}

// Two lives: OSPEL flies up into the first waves' fire and loses both; nobody continues,
// SHOT taps run the countdown down, and the game over leads to the game result, the name
// entry, the ranking and back to the title. The countdown, the game over and the result
// are captured (and kept) on OpenGL, drawn only on those frames, with the sound decoded:
// the same game and sound on every frame as the null device's counted one.
TEST(GameRoadTest, ARunThatLosesEveryLifeCountsDownEndsTheGameAndIsGraded) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    GameSettings settings = DefaultSettings();
    settings.startLives = 2;
    ASSERT_EQ(SaveSettings(settings, (run.Data() / "VEL3.dat").c_str()), 0);
    std::ofstream(run.Root() / "lose.txt")
        << RoadToStageOne("") << "1400 Z\n1500 Z UP\n"
        << Presses("Z UP", 2400, 2900) << Presses("Z", 2900, 4200);
    const std::string inputs =
        "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "lose.txt").string() + " ";
    const fs::path digestPath = run.Root() / "digest.txt";
    const fs::path counted = run.Root() / "sound.txt", heard = run.Root() / "gl_sound.txt";
    ASSERT_EQ(run.Run(4500, "",
                      inputs + CountedSound(counted) +
                          "VREK_NULL_DEVICE=1 VREK_DIGEST=" + digestPath.string() + " "),
              0)
        << run.Trace();
    std::map<std::string, int> on;
    const std::vector<std::string> road = {"3/3",  "1/0",  "2/0",  "3/0", "4/0", "5/0",
                                           "9/11", "12/0", "13/0", "3/4", "3/1", "4/0"};
    ASSERT_EQ(Milestones(run.Trace(), &on), road) << run.Trace();
    const std::vector<programrun::DigestLine> digest = ReadDigests(digestPath);
    // Both lives lost (the lives shown fall to 0), then the countdown (state 8) and the
    // player gone before the game result is asked for.
    int lost = 0;
    for (size_t i = 1; i < digest.size(); ++i) {
        const size_t a = digest[i - 1].tally.find(" lives="), b = digest[i].tally.find(" lives=");
        if (a != std::string::npos && b != std::string::npos &&
            digest[i].tally.compare(b, 9, digest[i - 1].tally, a, 9) != 0 &&
            std::isdigit(static_cast<unsigned char>(digest[i].tally[b + 7])) &&
            std::isdigit(static_cast<unsigned char>(digest[i - 1].tally[a + 7])) &&
            digest[i].tally[b + 7] < digest[i - 1].tally[a + 7])
            ++lost;
    }
    EXPECT_EQ(lost, 2);
    const int countdown = FirstPlayerState(digest, "8/", on["9/11"]);
    const int gone = FirstPlayerState(digest, "-,", countdown);
    ASSERT_GT(countdown, on["9/11"]);
    ASSERT_GT(gone, countdown);
    ASSERT_LT(gone, on["12/0"]);

    struct Shot {
        const char* screen;
        int frame;
    };
    const std::vector<Shot> shots = {{"countdown", countdown + 60},
                                     {"game_over", (gone + on["12/0"]) / 2},
                                     {"game_result", on["12/0"] + 40},
                                     {"ranking", (on["13/0"] + on["3/4"]) / 2}};
    std::string captures;
    for (const Shot& s : shots)
        captures += (captures.empty() ? "" : ",") + std::to_string(s.frame);
    fs::remove(run.Data() / "k3rnk.dat");
    fs::remove(run.Data() / "k3stg.dat");
    const fs::path glDigest = run.Root() / "gl_digest.txt";
    ASSERT_EQ(run.Run(on["3/4"] + 10, captures,
                      inputs + HeardSound(heard) +
                          "VREK_DRAW_CAPTURES_ONLY=1 VREK_DIGEST=" + glDigest.string() + " "),
              0)
        << run.Trace();
    std::map<std::string, int> onGl;
    Milestones(run.Trace(), &onGl);
    for (const char* request : {"9/11", "12/0", "13/0", "3/4"})
        EXPECT_EQ(onGl[request], on[request]) << request;
    // The game over waits for its music: counted or decoded, it ends on the same frame.
    ExpectSameDigests(digestPath, glDigest, size_t(on["3/4"] + 10));
    ExpectSameSound(counted, heard, size_t(on["3/4"] + 10));
    Picture previous;
    for (const Shot& s : shots) {
        Picture p;
        ASSERT_TRUE(run.ReadCapture(s.frame, &p)) << s.screen;
        fs::copy_file(run.Capture(s.frame),
                      fs::current_path() / (std::string("road_lose_") + s.screen + ".png"),
                      fs::copy_options::overwrite_existing);
        EXPECT_GT(Colours(p), 12) << s.screen << " drew nothing";
        if (!previous.pixels.empty()) {
            EXPECT_GT(Changed(previous, p), 20000) << s.screen;
        }
        previous = std::move(p);
    }
}

// How often a channel started and stopped playing over a run's sound answers.
std::pair<int, int> PlayFlips(const std::vector<std::string>& lines, int channel) {
    const std::string key = " c" + std::to_string(channel) + "=";
    int starts = 0, ends = 0;
    char was = '0';
    for (const std::string& line : lines) {
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const size_t slash = line.find('/', at);
        const char playing = slash == std::string::npos ? '0' : line[slash + 1];
        starts += was == '0' && playing == '1';
        ends += was == '1' && playing == '0';
        was = playing;
    }
    return {starts, ends};
}

// The option menu's VOICE VOLUME slider plays a narration voice on channel 5 again and
// again, and its preview waits for the channel to end; the voice's last play runs out
// after the slider is left. With the sound counted and again decoded the channel starts
// and stops on the same frames, and the game is the same on every frame.
TEST(GameRoadTest, TheOptionMenusVoicePreviewStartsAndEndsOnTheSameFramesCountedOrDecoded) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    // OPTION two rows up from the first; VOICE VOLUME three up from GAME MODE (past EXIT).
    std::ofstream(run.Root() / "voice.txt")
        << Presses("ESCAPE", 400, 640) + Presses("Z", 700, 760) +
               Taps({"800 UP", "810 UP", "830 RETURN", "880 UP", "890 UP", "900 UP", "930 RETURN",
                     "1100 LEFT", "1250 RETURN"});
    const std::string inputs =
        "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" + (run.Root() / "voice.txt").string() +
        " ";
    constexpr int kFrames = 1600;
    const fs::path counted = run.Root() / "sound.txt", heard = run.Root() / "heard.txt";
    const fs::path digests[2] = {run.Root() / "digest.txt", run.Root() / "heard_digest.txt"};
    ASSERT_EQ(run.Run(kFrames, "",
                      inputs + CountedSound(counted) + "VREK_DIGEST=" + digests[0].string() + " "),
              0)
        << run.Trace();
    ASSERT_EQ(run.Run(kFrames, "",
                      inputs + HeardSound(heard) + "VREK_DIGEST=" + digests[1].string() + " "),
              0)
        << run.Trace();
    ExpectSameSound(counted, heard, kFrames);
    ExpectSameDigests(digests[0], digests[1], kFrames);
    const auto [starts, ends] = PlayFlips(Lines(counted), 5);
    EXPECT_GE(starts, 3) << "the voice repeats while the slider is open";
    EXPECT_GE(ends, 1) << "and its last play ends";
}

// Every second music and narration file of the kit with garbage in its middle, the others
// cut to their first 60 percent: their pages cannot vouch for the length a decode gives,
// so even a run nobody hears decodes them. OSPEL's road with its talk scenes (whose
// narration the talks wait for) then plays, counted and decoded, the same game and sound on
// every frame through the tutorial, the prologue and into the stage.
TEST(GameRoadTest, DamagedAndCutMusicAndVoicesPlayTheSameCountedOrDecoded) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
    std::vector<fs::path> files;
    for (const char* folder : {"Bgm", "voice"})
        for (const fs::directory_entry& e : fs::directory_iterator(run.Data() / "Root" / folder))
            if (e.path().extension() == ".ogg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 40u);
    ASSERT_EQ(OggVorbis_Init(), S_OK);
    int shorter = 0; // files that decode to less than they claim
    for (size_t i = 0; i < files.size(); ++i) {
        std::string image = ReadText(files[i]);
        if (i % 2) {
            image.resize(image.size() * 6 / 10);
        } else {
            for (size_t k = image.size() / 2; k < image.size() / 2 + 300 && k < image.size(); ++k)
                image[k] = static_cast<char>(k * 131 + 7);
        }
        std::ofstream(files[i], std::ios::binary) << image;
        OggStream s;
        if (FAILED(s.Open(files[i].c_str()))) continue;
        EXPECT_FALSE(s.CountWithoutDecoding()) << files[i];
        uint64_t bytes = 0;
        std::vector<uint8_t> buffer(65536);
        for (uint32_t n = 1; n && SUCCEEDED(s.Read(buffer.data(), 65536, &n));)
            bytes += n;
        shorter += bytes < uint64_t(s.PcmTotal()) * 4;
    }
    OggVorbis_Free();
    EXPECT_GT(shorter, 5);

    const fs::path script = RoadScript("ospel_talk.txt");
    const std::string inputs =
        "VREK_LOG=1 VREK_NULL_DEVICE=1 VREK_INPUT_SCRIPT=" + script.string() + " ";
    constexpr int kFrames = 6000;
    const fs::path counted = run.Root() / "sound.txt", heard = run.Root() / "heard.txt";
    const fs::path digests[2] = {run.Root() / "digest.txt", run.Root() / "heard_digest.txt"};
    for (int way = 0; way < 2; ++way) {
        fs::remove(run.Data() / "k3rnk.dat");
        fs::remove(run.Data() / "k3stg.dat");
        ASSERT_EQ(SaveSettings(RoadSettings(false), (run.Data() / "VEL3.dat").c_str()), 0);
        ASSERT_EQ(run.Run(kFrames, "",
                          inputs + (way ? HeardSound(heard) : CountedSound(counted)) +
                              "VREK_DIGEST=" + digests[way].string() + " "),
                  0)
            << run.Trace();
    }
    std::map<std::string, int> on;
    Milestones(run.Trace(), &on);
    ASSERT_TRUE(on.count("8/11") && on.count("9/11")) << run.Trace();
    ASSERT_LT(on["9/11"], kFrames);
    ExpectSameSound(counted, heard, kFrames);
    ExpectSameDigests(digests[0], digests[1], kFrames);
}

TEST(GameRoadTest, OspelPlaysTheRoadFromTheBootToTheRankingAndBackToTheTitle) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    PlayTheRoad({"ospel", false, RankSlotOfCharacter(16)});
}

TEST(GameRoadTest, VaroPlaysTheRoadFromTheBootToTheRankingAndBackToTheTitle) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    PlayTheRoad({"varo", false, -1});
}

// OSPEL on the keyboard and VARO on the scripted pad, from DUAL PLAYER START.
TEST(GameRoadTest, TwoPlayersPlayTheRoadFromTheBootToTheRankingAndBackToTheTitle) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    PlayTheRoad({"duet", true, kRankDuetSlot});
}

TEST(GameRoadTest, ZalinePlaysTheRoadFromTheBootToTheRankingAndBackToTheTitle) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    PlayTheRoad({"zaline", false, -1});
}

// The title left alone: its attract wait asks for stage 1's demo (request 10), whose end
// hands on to the ranking browser (request 13), which gives the title back; left alone
// again, the title asks for its next demo. Played on the null device for the milestones'
// frames, then through OpenGL drawing only the captures of each screen, which are kept.
TEST(GameRoadTest, TheIdleTitlePlaysTheAttractDemoAndTheRankingGivesTheTitleBack) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    ProgramRun run;
    ASSERT_TRUE(run.WriteKitData());
    WriteDemoRoad(run);
    const std::string inputs =
        "VREK_LOG=1 VREK_INPUT_SCRIPT=" + (run.Root() / "demo.txt").string() + " ";
    constexpr int kFrames = 4400;
    const fs::path counted = run.Root() / "sound.txt", heard = run.Root() / "gl_sound.txt";
    ASSERT_EQ(run.Run(kFrames, "", inputs + CountedSound(counted) + "VREK_NULL_DEVICE=1 "), 0)
        << run.Trace();
    std::map<std::string, int> on;
    const std::vector<std::string> road = {"3/3", "1/0",   "2/0",  "3/0",
                                           "4/0", "10/11", "13/0", "10/21"};
    std::vector<std::string> order = Milestones(run.Trace(), &on);
    // The title's request (4/0) comes twice: the first visit and the one after the ranking.
    const auto back = std::find(order.begin() + 5, order.end(), "4/0");
    ASSERT_NE(back, order.end()) << run.Trace();
    order.erase(back);
    ASSERT_EQ(order, road) << run.Trace();
    EXPECT_EQ(on["10/11"], kDemoRequestFrame);
    int titleAgain = 0;
    for (const auto& [request, frame] : TakenRequests(run.Trace()))
        if (request == "4/0") titleAgain = frame;
    ASSERT_GT(titleAgain, on["13/0"]);
    ASSERT_LT(titleAgain, on["10/21"]);

    const std::vector<Shot> shots = {{"title", on["10/11"] - 200},
                                     {"demo", kPlaybackStartFrame + 900},
                                     {"ranking", (on["13/0"] + titleAgain) / 2},
                                     {"title_again", titleAgain + 200}};
    ASSERT_EQ(run.Run(titleAgain + 201, CaptureList(shots),
                      inputs + HeardSound(heard) + "VREK_DRAW_CAPTURES_ONLY=1 "),
              0)
        << run.Trace();
    std::map<std::string, int> onGl;
    Milestones(run.Trace(), &onGl);
    for (const char* request : {"10/11", "13/0", "4/0"})
        EXPECT_EQ(onGl[request], on[request]) << request;
    ExpectSameSound(counted, heard, size_t(titleAgain + 201));
    std::map<std::string, Picture> seen = KeepShots(run, shots, "attract");
    ASSERT_FALSE(::testing::Test::HasFailure());
    ExpectTitlePicture(seen["title"], 0);
    ExpectTitlePicture(seen["title_again"], 1);
    // The demo's banner: its gold rule across the bottom.
    const uint32_t rule = seen["demo"].At(240, 533);
    EXPECT_GT((rule >> 16) & 0xFF, 230u) << std::hex << rule;
    EXPECT_GT((rule >> 8) & 0xFF, 170u) << std::hex << rule;
    ExpectEachShotChanged(shots, seen);
}

// With talk scenes on, OSPEL's road (its script also made by scripts/road_script.py): the
// how-to-play tutorial after the character select (START ends it), the prologue's talk
// carried through by SHOT taps, stage 1 with the mid-boss, the boss's talk (taps again) and
// its fight, and on to the ranking and the title like the roads above.
TEST(GameRoadTest, WithTalkScenesOspelPlaysTheRoadThroughTheTutorialThePrologueAndTheBossTalk) {
    if (!CanPlayOnKit()) GTEST_SKIP() << "no program or no data kit";
    PlayTheRoad({"ospel_talk", false, RankSlotOfCharacter(16), true});
}

} // namespace
