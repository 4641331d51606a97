/*
 * Holds the placement of the option and key-setting windows as compile-time constants and turns
 * UTF-8 string tables into positioned text records. GetOptionTexts is the way in: on its first
 * call it runs Build, which lets FillOption and FillKeySetting walk the tables and pass the
 * strings through one shared converter, and it keeps the filled structure for later calls. The
 * tables are indexed by option row, by value or by key function, so their order has to follow
 * those numberings. The records hold pointers the converter returned, so converter and records
 * share one lifetime.
 */
#include "Game/Screen/OptionDefs.h"

#include "Game/Toolkit/ShiftJisStrings.h"

#include <cstddef>

// The header's extern declaration gives these const objects external linkage; without that include
// they would be private to this file. constinit makes the compiler reject an initialiser that
// would have to run at start-up, so other static initialisers may read the layouts.
constinit const WindowLayout OptionListLayout(-170, -284, 340, 442, 0.15f, 20, 8, 2, 57, 296, 26,
                                              0);
constinit const WindowLayout KeySettingLayout(-170, -284, 340, 442, 0.15f, 20, 8, 2, 57, 296, 26,
                                              0);
constinit const WindowLayout OptionDefaultsLayout(-120, -142, 240, 150, 0.15f, 8, 12, 2, 57, 100,
                                                  26, 0);

namespace {

// The value windows differ in place, size and cursor width; the other arguments are fixed here. In
// each row of the table below the cursor is 26 narrower than its window, for example 172 in 198.
constexpr WindowLayout ValueLayout(float x, float y, float w, float h, float cursorW) {
    return WindowLayout(x, y, w, h, 0.2f, 10, 10, 2, 1, cursorW, 26, 1);
}

} // namespace

// Indexed by option row 0 to 9. The height follows the number of entries: 76 for two values, 160
// for five, 273 for the nine screen modes, and the volume rows use 76 too. y grows by 28.125 a
// row, except for a double step of 56.25 between rows 2 and 3.
constinit const WindowLayout OptionValueLayouts[kOptionValueRows] = {
    ValueLayout(-38, -230, 198, 76, 172),
    ValueLayout(-0.5f, -201.875f, 160.5f, 160, 134.5f),
    ValueLayout(-0.5f, -173.75f, 160.5f, 160, 134.5f),
    ValueLayout(16, -117.5f, 144, 273, 118),
    ValueLayout(-33.5f, -89.375f, 193.5f, 160, 167.5f),
    ValueLayout(-10, -61.25f, 170, 76, 144),
    ValueLayout(89, -33.125f, 71, 76, 45),
    ValueLayout(-6, -5, 240, 76, 214),
    ValueLayout(-6, 23.125f, 240, 76, 214),
    ValueLayout(-6, 51.25f, 240, 76, 214),
};

namespace {

constexpr uint32_t kMore = TextRecord::kMore;
constexpr uint32_t kRight = TextRecord::kAlignRight;
constexpr uint32_t kCentre = TextRecord::kAlignCentre;
constexpr uint32_t kRose = TextRecord::kSchemeRose;
constexpr uint32_t kYellow = TextRecord::kSchemeYellow;
// A help page's blank line: one ideographic space.
constexpr const char* kBlank = "\xE3\x80\x80";

// Entry r belongs to OptionRow r. A row added to the enum needs its entry at the same place here
// and in kHelpFirst.
constexpr const char* kLabels[kOptionRows] = {
    "GAME MODE", "DIFFICULTY", "LIFE CHARGE", "SCREEN MODE",  "WINDOW SIZE",      "KEY SETTING",
    "VIBRATION", "BGM VOLUME", "SE VOLUME",   "VOICE VOLUME", "DEFAULT SETTINGS", "EXIT",
};
constexpr const char* kHelpFirst[kOptionRows] = {
    "ゲームモードです。",
    "ゲーム難易度です。",
    "ライフと特殊攻撃（ボム）の回復頻度です。",
    "画面解像度と、画面の向きです。",
    "ウインドウモード時のウインドウサイズです。",
    "キーの割り当てを行います。",
    "パッドの振動のＯＮ・ＯＦＦを切り替えます。",
    "ＢＧＭの音量を調整します。",
    "ＳＥの音量を調整します。",
    "ボイスの音量を調整します。",
    "オプションの全ての設定を初期値に戻します。",
    "メインメニューへ戻ります。",
};
// Appended to the help of the rows before DEFAULT SETTINGS, so those pages have three lines and
// the last two rows have one.
constexpr const char* kHelpMore[2] = {"設定を変更するにはショットボタンかＥｎｔｅｒを",
                                      "押してください。"};

constexpr const char* kGameModes[] = {"ARCADE MODE", "DIRECTOR'S MODE"};
constexpr const char* kLevels[] = {"1(VERY EASY)", "2(EASY)", "3(NORMAL)", "4(HARD)",
                                   "5(VERY HARD)"};
constexpr const char* kScreenModes[] = {"NORMAL 1",    "NORMAL 2",    "NORMAL 3",
                                        "VERTICAL 1",  "VERTICAL 2",  "VERTICAL 3",
                                        "VERTICAL-R1", "VERTICAL-R2", "VERTICAL-R3"};
constexpr const char* kWindowSizeNames[] = {"FULL SCREEN", "x0.7(448x336)", "x1.0(640x480)",
                                            "x1.5(960x720)", "x2.0(1280x960)"};
// Differs from kWindowSizeNames in entry 0 alone: the opened list says OFF(FULL SCREEN), the
// option list's own value text FULL SCREEN.
constexpr const char* kWindowSizeValues[] = {"OFF(FULL SCREEN)", "x0.7(448x336)", "x1.0(640x480)",
                                             "x1.5(960x720)", "x2.0(1280x960)"};
constexpr const char* kControllers[] = {"CONTROLLER 1", "CONTROLLER 2"};
constexpr const char* kOnOff[] = {"ON", "OFF"};

struct ListSource {
    const char* const* names;
    int32_t count;
    int32_t x;
    uint32_t align;
};
// Indexed by option row 0 to 6. DIFFICULTY and LIFE CHARGE share the five level names, and KEY
// SETTING lists the two controllers.
constexpr ListSource kLists[7] = {
    {kGameModes, 2, 360, kRight},   {kLevels, 5, 280, kRight},           {kLevels, 5, 280, kRight},
    {kScreenModes, 9, 244, kRight}, {kWindowSizeValues, 5, 350, kRight}, {kControllers, 2, 20, 0},
    {kOnOff, 2, 90, kRight},
};

// A value's help: its lines, the last of them a blank in the given scheme when blank is set.
struct HelpSource {
    // Where a table gives a single string, aggregate initialisation makes the second pointer null,
    // which ends the text.
    const char* lines[2];
    uint32_t blank; // 0 none, else the blank line's scheme
};
constexpr HelpSource kGameModeHelp[2] = {
    {{"アーケード版をほぼ忠実に再現した、", "ゲームモードです。"}, kRose},
    {{"アーケード版に、様々な修正や変更を行った", "ゲームモードです。"}, kYellow},
};
constexpr HelpSource kDifficultyHelp[5] = {
    {{"非常に簡単な難易度です。"}, kRose}, {{"比較的簡単な難易度です。"}, kRose},
    {{"普通の難易度です。"}, 0},           {{"比較的難しい難易度です。"}, kRose},
    {{"かなり難しい難易度です。"}, kRose},
};
constexpr HelpSource kLifeChargeHelp[5] = {
    {{"初回：１００００００００ｐｔｓ", "２回目以降：２００００００００ｐｔｓ"}, kRose},
    {{"初回：１５０００００００ｐｔｓ", "２回目以降：３００００００００ｐｔｓ"}, kRose},
    {{"初回：２００００００００ｐｔｓ", "２回目以降：４００００００００ｐｔｓ"}, 0},
    {{"初回：３００００００００ｐｔｓ", "２回目以降：５００００００００ｐｔｓ"}, kRose},
    {{"初回：４００００００００ｐｔｓ", "２回目以降：６００００００００ｐｔｓ"}, kRose},
};
constexpr const char* kScreenModeFirst[3] = {"通常の画面モードです。", "縦画面用モードです。",
                                             "１８０度反転した縦画面用モードです。"};
constexpr const char* kScreenModeSecond[3] = {"画面解像度６４０×４８０ドットで表示します。",
                                              "画面解像度８００×６００ドットで表示します。",
                                              "画面解像度１０２４×７６８ドットで表示します。"};
constexpr const char* kScreenModeThird = "フルスクリーン時のみ有効です。";
constexpr const char* kWindowSizeHelp[5] = {
    "フルスクリーン表示します。", "ウインドウモードで０．７倍サイズ表示します。",
    "ウインドウモードで１．０倍サイズ表示します。", "ウインドウモードで１．５倍サイズ表示します。",
    "ウインドウモードで２．０倍サイズ表示します。"};
constexpr const char* kVibrationHelp[2] = {"コントローラーの振動をＯＮにします。",
                                           "コントローラーの振動をＯＦＦにします。"};
constexpr const char* kVolumeHelp[3][2] = {
    {"BGMの音量を方向キーの左右で", "設定してください。"},
    {"SEの音量を方向キーの左右で設定してください。", nullptr},
    {"ボイスの音量を方向キーの左右で", "設定してください。"},
};

constexpr const char* kDefaultsHelp[2][2] = {
    {"オプション設定を初期値に戻します。", "キーセッティングも全て初期状態になります。"},
    {"オプションメニューへ戻ります。", nullptr},
};

constexpr const char* kKeyLabels[kKeyFunctions] = {
    "SHOT&VELNORATH", "BOMB", "RAPID SHOT", "HI-TENSION MAX", "START&PAUSE", "UP",
    "DOWN",           "LEFT", "RIGHT",
};
constexpr const char* kKeyHelp[kKeyFunctions][2] = {
    {"ショットとヴェルノ攻撃を行います。"},
    {"特殊攻撃（ボム）を発動します。"},
    {"ショット連射を行います。"},
    {"ハイテンションMAXを発動します。"},
    {"ゲームをスタートさせます。 ゲームプレイ中は", "ポーズを行います。"},
    {"上方向移動を行います。"},
    {"下方向移動を行います。"},
    {"左方向移動を行います。"},
    {"右方向移動を行います。"},
};
constexpr const char* kKeyDoneHelp[2] = {"キーセッティングを完了し、オプションメニューに",
                                         "戻ります。"};
constexpr const char* kKeyCapture[kKeyFunctions] = {
    "「ショットとヴェルノ攻撃」を割り当てるキーを",
    "「特殊攻撃（ボム）」を割り当てるキーを",
    "「ショット連射」を割り当てるキーを",
    "「ハイテンションMAX発動」を割り当てるキーを",
    "「スタート＆ポーズ」を割り当てるキーを",
    "「上方向移動」を割り当てるキーを",
    "「下方向移動」を割り当てるキーを",
    "「左方向移動」を割り当てるキーを",
    "「右方向移動」を割り当てるキーを",
};
constexpr const char* kKeyCaptureSecond = "入力してください。";
constexpr const char* kKeyPrompt[2][3] = {
    {"コントローラ1の割り当てを行います。", "コントローラ1に割り当てるゲームコントローラの",
     "ボタンか、キーボードのEnterを押してください。"},
    {"コントローラ2の割り当てを行います。", "コントローラ2に割り当てるゲームコントローラの",
     "ボタンか、キーボードのEnterを押してください。"},
};

using Converted = ShiftJisStrings;

TextRecord HelpLine(Converted& c, int32_t i, const char* text, uint32_t flags) {
    return {kOptionHelpX, kOptionHelpY + kOptionHelpStep * i, c.Add(text), flags};
}

// Up to three lines, the last without kMore; null entries end the page.
void FillLines(Converted& c, const char* const* lines, int32_t n, TextRecord* out) {
    // Counts first, because a line's kMore depends on whether another one follows. For the SE
    // volume's {text, nullptr} with n = 2, count is 1 and the single line gets flag 0. A null
    // first entry writes nothing.
    int32_t count = 0;
    while (count < n && lines[count])
        ++count;
    for (int32_t i = 0; i < count; ++i)
        out[i] = HelpLine(c, i, lines[i], i + 1 < count ? kMore : 0u);
}

// Lays out a value's text lines and, when h.blank is set, a further blank line in that scheme. The
// last text line then needs kMore as well, and the blank closes the page by going without it. For
// ARCADE MODE two texts and a blank land at y 28, 88 and 148 and use up the three records of the
// page.
void FillHelp(Converted& c, const HelpSource& h, TextRecord* out) {
    int32_t n = 0;
    while (n < 2 && h.lines[n])
        ++n;
    for (int32_t i = 0; i < n; ++i)
        out[i] = HelpLine(c, i, h.lines[i], i + 1 < n || h.blank ? kMore : 0u);
    if (h.blank) out[n] = HelpLine(c, n, kBlank, h.blank);
}

void FillOption(Converted& c, OptionTexts& t) {
    t.title = {320, 10, c.Add("- OPTION -"), kCentre | kMore};
    for (int32_t r = 0; r < kOptionRows; ++r) {
        // EXIT leaves one step free: DEFAULT SETTINGS is at 130 + 60 x 10 = 730, the next step
        // would be 790, and EXIT stands at 850.
        const int32_t y = r == kOptExit ? 850 : 130 + 60 * r;
        t.labels[r] = {20, y, c.Add(kLabels[r]), kMore};
        if (r < kOptDefaults) {
            const char* const lines[3] = {kHelpFirst[r], kHelpMore[0], kHelpMore[1]};
            FillLines(c, lines, 3, t.help[r]);
        } else {
            // One string passed as an array of one; n = 1 keeps FillLines from running on into the
            // next row's text.
            FillLines(c, &kHelpFirst[r], 1, t.help[r]);
        }
    }
    for (int32_t l = 0; l < 7; ++l) {
        const ListSource& s = kLists[l];
        t.values[l].count = s.count;
        // Entries start at y 10 because a value list has no title; in a titled list such as
        // DEFAULT SETTINGS the first row is at 130.
        for (int32_t v = 0; v < s.count; ++v)
            t.values[l].rows[v] = {s.x, 10 + 60 * v, c.Add(s.names[v]),
                                   s.align | (v + 1 < s.count ? kMore : 0u)};
    }
    // These loops are grouped by how many values a row has, two, five or nine. The KEY SETTING
    // page of valueHelp stays unfilled, since its text is joined from the pieces FillKeySetting
    // converts.
    for (int32_t v = 0; v < 2; ++v) {
        FillHelp(c, kGameModeHelp[v], t.valueHelp[kOptGameMode][v]);
        FillLines(c, &kVibrationHelp[v], 1, t.valueHelp[kOptVibration][v]);
    }
    for (int32_t v = 0; v < 5; ++v) {
        FillHelp(c, kDifficultyHelp[v], t.valueHelp[kOptDifficulty][v]);
        FillHelp(c, kLifeChargeHelp[v], t.valueHelp[kOptLifeCharge][v]);
        FillLines(c, &kWindowSizeHelp[v], 1, t.valueHelp[kOptWindowSize][v]);
    }
    for (int32_t v = 0; v < 9; ++v) {
        const char* const lines[3] = {kScreenModeFirst[v / 3], kScreenModeSecond[v % 3],
                                      kScreenModeThird};
        FillLines(c, lines, 3, t.valueHelp[kOptScreenMode][v]);
    }
    for (int32_t i = 0; i < 3; ++i)
        FillLines(c, kVolumeHelp[i], 2, t.volumeHelp[i]);
    // These names bypass the converter: they are plain ASCII, which reads the same in Shift-JIS,
    // and they sit in constant tables that last for the whole run. KEY SETTING has null and a
    // count of 0, so check the count before indexing.
    static constexpr const char* const* kNames[7] = {
        kGameModes, kLevels, kLevels, kScreenModes, kWindowSizeNames, nullptr, kOnOff};
    static constexpr int32_t kCounts[7] = {2, 5, 5, 9, 5, 0, 2};
    for (int32_t r = 0; r < 7; ++r) {
        t.valueNames[r] = kNames[r];
        t.valueCounts[r] = kCounts[r];
    }
    t.defaults[0] = {240, 10, c.Add("- DEFAULT SETTINGS -"), kCentre | kMore};
    t.defaults[1] = {240, 130, c.Add("YES"), kCentre | kMore};
    t.defaults[2] = {240, 190, c.Add("NO"), kCentre};
    for (int32_t i = 0; i < 2; ++i)
        FillLines(c, kDefaultsHelp[i], 2, t.defaultsHelp[i]);
}

void FillKeySetting(Converted& c, OptionTexts& t) {
    t.keyTitle = {340, 10, c.Add("- KEY SETTING -"), kCentre | kMore};
    t.keyController[0] = c.Add("* CONTROLLER 1 *");
    t.keyController[1] = c.Add("* CONTROLLER 2 *");
    for (int32_t k = 0; k < kKeyFunctions; ++k) {
        // Function k sits on cursor row k + 2, as y 250 is two steps below 130. Function 8 is at
        // 730, row 11 at 790 stays empty, and OPTION MENU at 850 is row 12, in step with the
        // header's row constants.
        t.keyLabels[k] = {20, 250 + 60 * k, c.Add(kKeyLabels[k]), kMore};
        // Help is stored by cursor row, not by function, so entries 0, 1 and 11 stay unfilled.
        FillLines(c, kKeyHelp[k], 2, t.keyHelp[kKeyFirstRow + k]);
        const char* const lines[2] = {kKeyCapture[k], kKeyCaptureSecond};
        FillLines(c, lines, 2, t.keyCapture[k]);
    }
    t.keyDone = {20, 850, c.Add("OPTION MENU"), 0};
    FillLines(c, kKeyDoneHelp, 2, t.keyHelp[kKeyDoneRow]);
    for (int32_t i = 0; i < 2; ++i)
        FillLines(c, kKeyPrompt[i], 3, t.keyPrompt[i]);
    t.keyCaptureMark[0] = {20, 10, c.Add("  ? ? ?  "), 0};
    t.controllerHelpHead = c.Add("コントローラ");
    t.controllerHelpTail = c.Add("の設定を行います。");
    t.deviceOpen = c.Add("※「 ");
    t.deviceClose = c.Add(" 」");
    t.deviceNone = c.Add("未設定");
}

OptionTexts Build(Converted& c) {
    // Value initialisation matters: records that no Fill function writes, such as the third line
    // of a one-line page, would otherwise be indeterminate.
    OptionTexts t{};
    FillOption(c, t);
    FillKeySetting(c, t);
    return t;
}

} // namespace

// Both statics are built on the first call, in this order, and the language makes that
// initialisation thread-safe. strings has to come first: Build fills it, and since statics are
// destroyed in reverse order, texts goes before the converter whose pointers it holds.
const OptionTexts& GetOptionTexts() {
    static Converted strings;
    static const OptionTexts texts = Build(strings);
    return texts;
}
