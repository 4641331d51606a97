/*
 * Holds the title screen's constant data and the few functions that turn it into what the screen
 * draws with. The resource list, window layouts and practice rows are constant-initialised, so
 * they are ready before any dynamic initialiser runs. The menu texts are written here in UTF-8 and
 * pass through a ShiftJisStrings converter on the first call of GetTitleMenuTexts; later calls
 * return the same records. Caption cells are picked by caption and level, then scaled to texture
 * coordinates by the size of the texture.
 */
#include "Game/Screen/TitleDefs.h"

#include "Game/Toolkit/ShiftJisStrings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

SRsc* TitleSliderTex = nullptr;
SRsc* TitleParticleTex = nullptr;
SRsc* TitleParticleAnim = nullptr;
// Unlike the three above, this pointer has no entry in TitleRscList, so handling that list does
// not touch it.
SRsc* TitlePictureTex = nullptr;

constinit const SRscEntry TitleRscList[4] = {
    {&TitleSliderTex, kRscTagImage, "\\common\\s_result"},
    {&TitleParticleTex, kRscTagImage, "\\Module\\StaffRoll\\s_roll_particle"},
    {&TitleParticleAnim, RscTag("HGA"), "\\Module\\StaffRoll\\particle_small"},
    {},
};

constinit const WindowLayout TitleMainLayout(-120, -218, 240, 260, 0.15f, 20, 18, 2, 57, 200, 26,
                                             0);
constinit const WindowLayout TitleExitLayout(-84, -142, 168, 150, 0.15f, 8, 12, 26, 57, 100, 26, 0);
constinit const WindowLayout TitlePracticeEndLayout(-97.5f, 14, 185, 104, 0.15f, -45, -300, 2, 57,
                                                    150, 26, 0);

namespace {

constexpr const char* kPracticeGameModes[] = {"NORMAL", "EASY", "EXTREME", "EXTREME-2",
                                              "EXTREME-3"};
// A value is stored as its position here, so the order matters: NONE is index 10, the character
// word that means no player.
constexpr const char* kPracticeCharacters[] = {"VARO",  "TEMO",   "ZALINE", "GORSEN",
                                               "PLINT", "WESSA",  "DOV",    "TERUVI",
                                               "OSPEL", "LORKIS", "NONE"};
constexpr const char* kPracticeFamiliars[] = {"TYPE-1", "TYPE-2"};
constexpr const char* kPracticeStages[] = {"STAGE-1", "STAGE-2", "STAGE-3", "STAGE-4", "STAGE-5"};
constexpr const char* kPracticeSections[] = {"ZAKO1", "MIDDLE-BOSS", "ZAKO2", "STAGE BOSS"};
// ON comes first, so index 0 is on and 1 is off.
constexpr const char* kPracticeDemo[] = {"ON", "OFF"};
constexpr const char* kPracticeVoice[] = {"ALL", "SE ONLY", "OFF"};

template <size_t N>
constexpr TitlePracticeRow PracticeRow(const char* label, const char* const (&values)[N]) {
    // The count comes from the array type, so adding a name to a list cannot leave its row with a
    // stale count.
    return {label, values, static_cast<int32_t>(N)};
}

} // namespace

constinit const TitlePracticeRow TitlePracticeRows[kTitlePracticeRows] = {
    PracticeRow("GAME MODE", kPracticeGameModes),
    PracticeRow("PLAYER-1", kPracticeCharacters),
    PracticeRow("PLAYER-2", kPracticeCharacters),
    PracticeRow("VELNORATH", kPracticeFamiliars),
    PracticeRow("STAGE", kPracticeStages),
    PracticeRow("SECTION", kPracticeSections),
    PracticeRow("DEMO", kPracticeDemo),
    PracticeRow("VOICE", kPracticeVoice),
    {"START", nullptr, 0},
    {"EXIT", nullptr, 0},
};

TitleCaptionCell TitleLevelCaption(TitleCaption caption, int32_t level) {
    // A copy, so changing v leaves the shared table as it was. The caption is used as an index
    // unchecked, while the level is clamped: -1 reads the first row.
    TitleCaptionCell cell = kTitleCaptionCells[caption];
    cell.v = kTitleLevelCellY[std::clamp(level, 0, kTitleLevels - 1)];
    return cell;
}

TitleCellUv TitleCaptionUv(const TitleCaptionCell& cell, TitleTextureSize texture) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // The right and bottom edges stop one texel short of the cell's full size: a cell at u 0, 64
    // wide, in a 256 wide texture runs from 0 to 63/256. Both texture sizes must be non-zero.
    return {cell.u / w, cell.v / h, (cell.u + cell.w - 1.0f) / w, (cell.v + cell.h - 1.0f) / h};
}

namespace {

constexpr uint32_t kMore = TextRecord::kMore;
// Keeps kMore, so a greyed row in mid-list does not end the list.
constexpr uint32_t kGreyed = TextRecord::kMore | TextRecord::kSchemeHalf;

// The texts as written, UTF-8.
struct SourceRow {
    int32_t x, y;
    const char* text;
    uint32_t flags;
};
constexpr SourceRow kMainRows[7] = {
    {70, 10, "- MAIN MENU -", kMore},
    {20, 130, "1P-SIDE GAME START", kMore},
    {20, 190, "2P-SIDE GAME START", kMore},
    {20, 250, "DUAL PLAYER START", kMore},
    {20, 310, "PRACTICE MODE", kGreyed},
    {20, 370, "OPTION", kMore},
    {20, 430, "EXIT GAME", 0},
};
constexpr const char* kStartHelp[2] = {"ショットボタンを押すと、そのコントローラを",
                                       "使ってゲームを開始します。"};
// Indexed by menu row without the title, so entry 0 belongs to kMainRows[1]. Lines not given are
// null, which FillHelp takes as the end of the page.
constexpr const char* kMainHelp[6][3] = {
    {"ＰＬＡＹＥＲ１側でゲームを開始します。", kStartHelp[0], kStartHelp[1]},
    {"ＰＬＡＹＥＲ２側でゲームを開始します。", kStartHelp[0], kStartHelp[1]},
    {"２人同時プレイでゲームを開始します。"},
    {"特定のステージを練習します。"},
    {"様々な設定を行います。"},
    {"ゲームを終了し、Ｗｉｎｄｏｗｓへ戻ります。"},
};
constexpr SourceRow kExitRows[3] = {
    {24, 10, "- EXIT GAME -", kMore},
    {124, 130, "YES", kMore},
    {132, 190, "NO", 0},
};
constexpr const char* kExitHelp[2][2] = {
    {"『グラナディア体験版』を終了し、", "Ｗｉｎｄｏｗｓ画面へ戻ります。"},
    {"メインメニューへ戻ります。"},
};
constexpr const char* kPracticeEndHelp[3] = {"同じ条件でもう１度プレイしなおします。",
                                             "条件設定画面に戻ります。",
                                             "メインメニューに戻ります。"};
constexpr const char* kHelpFace = "ＭＳ Ｐ明朝";

// Help lines are left-aligned at x 20, 60 texels apart from y 28.
constexpr int32_t kHelpX = 20;
constexpr int32_t kHelpY = 28;
constexpr int32_t kHelpStep = 60;

using Converted = ShiftJisStrings;

template <size_t N> void FillRows(Converted& c, const SourceRow (&rows)[N], TextRecord* out) {
    for (size_t i = 0; i < N; ++i)
        out[i] = {rows[i].x, rows[i].y, c.Add(rows[i].text), rows[i].flags};
}

// Lines of a help page; unused entries stay empty and the last line ends the list.
template <size_t N> void FillHelp(Converted& c, const char* const (&lines)[N], TextRecord* out) {
    for (size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N || !lines[i + 1];
        out[i] = {kHelpX, kHelpY + kHelpStep * static_cast<int32_t>(i),
                  c.Add(lines[i] ? lines[i] : ""), last ? 0u : kMore};
        if (last) break;
    }
}

TitleMenuTexts BuildTexts(Converted& c) {
    // Value-initialised, because FillHelp leaves the entries after a page's last line untouched.
    TitleMenuTexts t{};
    FillRows(c, kMainRows, t.main);
    for (size_t row = 0; row < 6; ++row)
        FillHelp(c, kMainHelp[row], t.mainHelp[row]);
    FillRows(c, kExitRows, t.exit);
    for (size_t row = 0; row < 2; ++row)
        FillHelp(c, kExitHelp[row], t.exitHelp[row]);
    for (size_t row = 0; row < 3; ++row) {
        // Wrapped in an array of one, so that FillHelp deduces N as 1 and ends the page after this
        // line.
        const char* const line[1] = {kPracticeEndHelp[row]};
        FillHelp(c, line, t.practiceEndHelp[row]);
    }
    t.helpFace = c.Add(kHelpFace);
    return t;
}

} // namespace

const TitleMenuTexts& GetTitleMenuTexts() {
    // Static and declared before the texts: the records keep the pointers Add returned, so the
    // converter must be built first and outlive them.
    static Converted strings;
    static const TitleMenuTexts texts = BuildTexts(strings);
    return texts;
}
