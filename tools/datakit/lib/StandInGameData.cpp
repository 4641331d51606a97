#include "tools/datakit/lib/StandInGameData.h"

#include "Game/Core/GparamRsc.h"
#include "Game/Core/Replay.h"
#include "Game/Core/TextScanner.h"
#include "Vrek/Io/PackFile.h"
#include "tools/datakit/lib/KitFile.h"

#include <filesystem>
#include <string>

namespace {

// Player values: the reader's own defaults, which are what the game is balanced on.
constexpr int32_t kPlayerValues[11] = {37, 28, 20, 30, 25, 40, 6, 5, 6, 5, 256};

// Boss phases and drops: the bosses' built-in lists, by boss id (stage - 1) x 2 + (0 the
// mid-boss, 1 the stage boss); an empty drop list gives coins 0. [BOSS_NUM] stage x 10 + 1
// (the record with the part lists) feeds the mid-boss, stage x 10 + 2 the stage boss.
struct BossRow {
    int32_t gauges;
    int32_t hp[6];
    int32_t coins[6];
};
constexpr BossRow kBosses[10] = {
    {3, {1700, 1700, 2300}, {25, 25, 40}},
    {3, {3000, 3000, 3500}, {25, 30, 40}},
    {4, {3000, 2300, 1800, 1000}, {25, 30, 35, 40}},
    {3, {3500, 3500, 3500}, {25, 30, 40}},
    {3, {3500, 3000, 2600}, {25, 30, 40}},
    {3, {4000, 4500, 4000}, {25, 30, 40}},
    {3, {0, 0, 0}, {}},
    {4, {1, 1, 1, 1}, {25, 30, 35, 40}},
    {6, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
    {3, {0, 0, 0}, {}},
};

// The stage bosses' part lists, built-in values as well.
struct PartRow {
    int32_t count;
    int32_t hp[10];
    int32_t score[10];
    int32_t coins[10];
};
constexpr PartRow kParts[5] = {
    {7,
     {700, 700, 600, 600, 400, 400, 1500},
     {200000, 200000, 100000, 100000, 70000, 70000, 500000},
     {25, 25, 20, 20, 10, 10, 40}},
    {10,
     {2000, 1300, 700, 1500, 1000, 1800, 2000, 1500, 1500, 2000},
     {200000, 100000, 100000, 250000, 80000, 150000, 250000, 100000, 150000, 300000},
     {20, 10, 10, 15, 20, 25, 25, 15, 30, 40}},
    {0, {}, {}, {}},
    {0, {}, {}, {}},
    {4, {1000, 1000, 1000, 1000}, {250000, 250000, 250000, 250000}, {10, 10, 10, 10}},
};

// Values the game leaves to its data, chosen for the stand-in:
// - boss kill scores (tens of points): the stage boss 100000 x stage, the mid-boss
//   50000 x stage;
// - familiar values: hit interval 8 frames, damages 10/12/14/16, damage time 60 frames;
// - music volumes: every track -3 (-300 hundredths of a decibel), the demo voice 0;
// - the eight extension values 0.
constexpr int32_t kBossScorePerStage = 100000;
constexpr int32_t kMidBossScorePerStage = 50000;
// (familiar values in word order 19..30: intervals, damages 01..04, damage times)
constexpr int32_t kFamiliarValues[12] = {8, 8, 10, 12, 14, 16, 10, 12, 14, 16, 60, 60};
constexpr int32_t kTrackVolume = -3;
constexpr int32_t kDemoVoiceVolume = 0;

class Lines {
public:
    void Add(const std::string& line) { m_text += line + "\r\n"; }
    void Key(const std::string& key, int32_t value) { Add(key + " " + std::to_string(value)); }
    std::string Done() { return m_text + "\x1a"; }

private:
    std::string m_text;
};

// The attract demo's play: segments of frames with the directions held, and shot tapped
// (down 5 frames of every 8: VARO's volleys) or held (his familiar NEFA comes out and
// hunts). Playback starts with the stage's play; VARO flies in at frame 300 and the first
// wave comes at 580. Played by this build it flies, shoots down enemies and is never hit
// before the demo ends at frame 1740; a change of what the stage does with the same input
// can break that, and the demo's final random value (its golden test) tells.
enum : uint8_t {
    kUp = 0x80,
    kDown = 0x40,
    kLeft = 0x20,
    kRight = 0x10,
    kShot = 0x08,
};
enum class ShotUse : uint8_t { kTapped, kHeld };
struct Segment {
    int32_t frames;
    uint8_t moves;
    ShotUse shot;
};
constexpr ShotUse kTapped = ShotUse::kTapped, kHeld = ShotUse::kHeld;
constexpr int32_t kTapPeriod = 8, kTapDown = 5;
constexpr Segment kDemoScript[] = {
    {420, 0, kTapped},           {85, kUp | kRight, kTapped},
    {108, kRight, kTapped},      {54, kLeft, kTapped},
    {37, kRight, kHeld},         {36, kDown | kLeft, kTapped},
    {113, kLeft, kTapped},       {92, 0, kHeld},
    {115, kLeft, kHeld},         {61, kRight, kHeld},
    {80, kUp, kTapped},          {59, kUp | kRight, kTapped},
    {38, kRight, kTapped},       {30, kUp | kRight, kTapped},
    {64, kLeft, kTapped},        {49, kDown | kRight, kTapped},
    {39, kUp, kTapped},          {32, kLeft, kTapped},
    {67, kUp | kRight, kTapped}, {57, kDown | kLeft, kTapped},
    {37, kUp | kRight, kTapped}, {85, kUp, kTapped},
    {119, kDown, kTapped},       {117, kUp | kRight, kTapped},
};
constexpr const char* kDemoNames[2] = {"Demo01_1p.rpd", "Demo01_2p.rpd"};

} // namespace

std::string StandInGameParamsText(bool directorsMode) {
    Lines t;
    t.Add(directorsMode ? "// stand-in parameters: director's mode"
                        : "// stand-in parameters: arcade mode");
    t.Add("[GAME_PARAMETER_START]");
    t.Add("");
    for (int32_t c = 0; c < 10; ++c) {
        t.Add("[PLAYER_START]");
        t.Add(std::string("[PLAYER_NAME] ") + ScanKeyword(kKeyFirstCharacter + c));
        for (int32_t w = 0; w < kPlayerParamWords; ++w) {
            const int32_t value = w < 11                ? kPlayerValues[w]
                                  : w < kVelno1Interval ? 0
                                                        : kFamiliarValues[w - kVelno1Interval];
            t.Key(PlayerParamKey(w), value);
        }
        t.Add("[PLAYER_END]");
        t.Add("");
    }
    for (int32_t stage = 1; stage <= 5; ++stage) {
        for (int32_t kind = 1; kind <= 2; ++kind) {
            const BossRow& b = kBosses[(stage - 1) * 2 + (kind - 1)];
            t.Add("[BOSS_START]");
            t.Key(ScanKeyword(kKeyBossNum), stage * 10 + kind);
            t.Key(BossParamKey(kBossScore),
                  stage * (kind == 1 ? kMidBossScorePerStage : kBossScorePerStage));
            t.Key(BossParamKey(kBossGauges), b.gauges);
            for (int32_t i = 0; i < 6; ++i) {
                t.Key(BossParamKey(kBossHp01 + i), b.hp[i]);
                t.Key(BossParamKey(kBossCoins01 + i), b.coins[i]);
            }
            if (kind == 1) {
                const PartRow& p = kParts[stage - 1];
                t.Key(BossParamKey(kBossPartsNum), p.count);
                for (int32_t i = 0; i < 10; ++i) {
                    t.Key(BossParamKey(kBossPartHp01 + i), p.hp[i]);
                    t.Key(BossParamKey(kBossPartScore01 + i), p.score[i]);
                    t.Key(BossParamKey(kBossPartCoin01 + i), p.coins[i]);
                }
            }
            t.Add("[BOSS_END]");
            t.Add("");
        }
    }
    t.Add("[BGM_START]");
    for (int32_t i = 0; i < 33; ++i)
        t.Key(BgmVolumeKey(i), i == 32 ? kDemoVoiceVolume : kTrackVolume);
    t.Add("[BGM_END]");
    t.Add("");
    t.Add("[GAME_PARAMETER_END]");
    return t.Done();
}

int32_t WriteStandInGameParams(const std::string& dataRoot) {
    const std::filesystem::path common = std::filesystem::path(dataRoot) / "Root" / "common";
    const std::pair<const char*, bool> files[] = {{"game.gpr", false}, {"game_new.gpr", true}};
    for (const auto& [name, directors] : files) {
        const std::string text = StandInGameParamsText(directors);
        if (!WriteKitFile(common / name,
                          PackFileBuild(text.data(), static_cast<uint32_t>(text.size()), 0x0401)))
            return -1;
    }
    return 0;
}

std::vector<uint8_t> StandInDemoFrames(int32_t side) {
    // The game's own recorder makes the bytes, as a player's input code feeds it while it
    // records: a counter at 0 or above is an input held.
    Replay recorder;
    recorder.Open(Replay::kRecord, kDemoNames[side & 1]);
    for (const Segment& s : kDemoScript) {
        uint8_t moves = s.moves;
        // The second side mirrors the first, so the two players spread over the field.
        if (side == 1 && (moves & (kLeft | kRight))) moves ^= kLeft | kRight;
        for (int32_t f = 0; f < s.frames; ++f) {
            const bool shot = s.shot == kHeld || f % kTapPeriod < kTapDown;
            const uint8_t held = moves | (shot ? kShot : 0);
            int32_t c[6];
            for (int32_t i = 0; i < 6; ++i)
                c[i] = held & (0x80 >> i) ? 0 : -1;
            recorder.Frame(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], nullptr, nullptr);
        }
    }
    return recorder.GetFrames();
}

int32_t WriteStandInDemos(const std::string& dataRoot) {
    const std::filesystem::path common = std::filesystem::path(dataRoot) / "Root" / "common";
    for (int32_t side = 0; side < 2; ++side) {
        // What Replay::Save writes, without the game's data root.
        const std::vector<uint8_t> block = PackReplay(StandInDemoFrames(side));
        if (block.empty() || !WriteKitFile(common / kDemoNames[side], block)) return -1;
    }
    return 0;
}
