#pragma once
// The title screen's static definitions: its resource list, the caption cells of the two
// common images it draws from, its window layouts, colours and the texts of its menus.
// The data kit draws its stand-in captions from the same cell table.
#include "Game/Toolkit/TextRecord.h"
#include "Game/Toolkit/WindowLayout.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

// The title's own list (group 1): the volume slider's sprites, and a particle image and
// animation that nothing on the title draws.
extern SRsc* TitleSliderTex;
extern SRsc* TitleParticleTex;
extern SRsc* TitleParticleAnim;
extern const SRscEntry TitleRscList[4];

// The title pictures: "\Title\k3_i_t02" to "\Title\k3_i_t10", by picture index 0..8; the
// one asked for is in its slot until it goes.
extern SRsc* TitlePictureTex;
inline constexpr int32_t kTitlePictures = 9;
inline constexpr const char* kTitlePictureFormat = "\\Title\\k3_i_t%02d";
inline constexpr int32_t kTitlePictureFirstNumber = 2;

// A caption: the texel rectangle of its cell and the top-left corner of its quad, from the
// play field's top-left corner; the quad is the cell's size.
struct TitleCaptionCell {
    float u, v, w, h; // texels
    float x, y;       // units
};
struct TitleTextureSize {
    uint32_t width, height;
};

// The band over the picture, from "\common\k3_i02".
inline constexpr TitleTextureSize kTitleBandTexture = {512, 32};
inline constexpr TitleCaptionCell kTitleBandCell = {22, 7, 462, 18, 8, 8};

// The captions, from "\common\k3_i03". Captions 2 and 3 take their rectangle from the level
// cells (LIFE CHARGE and DIFFICULTY 0..4); the row here gives their place.
inline constexpr TitleTextureSize kTitleCaptionTexture = {256, 256};
inline constexpr int32_t kTitleCaptions = 7;
enum TitleCaption : int32_t {
    kCaptionPressStart = 0, // blinks
    kCaptionTrial = 1,
    kCaptionLifeChargeValue = 2,
    kCaptionDifficultyValue = 3,
    kCaptionLifeChargeLabel = 4,
    kCaptionDifficultyLabel = 5,
    kCaptionVersion = 6,
};
inline constexpr TitleCaptionCell kTitleCaptionCells[kTitleCaptions] = {
    {123, 184, 123, 24, 179, 283}, {0, 131, 144, 19, 312, 598}, {0, 18, 144, 20, 23, 598},
    {0, 18, 144, 20, 168, 598},    {3, 179, 104, 19, 32, 601},  {2, 196, 104, 19, 177, 601},
    {162, 21, 73, 19, 393, 559},
};
inline constexpr int32_t kTitleLevels = 5;
inline constexpr float kTitleLevelCellY[kTitleLevels] = {18, 39, 62, 84, 107};
// Defined with the captions; nothing draws them.
inline constexpr TitleCaptionCell kTitleSpareCells[2] = {{0, 154, 144, 19, 0, 0},
                                                         {0, 216, 50, 14, 0, 0}};

// The caption with its rectangle from level cell `level` (clamped to 0..4).
TitleCaptionCell TitleLevelCaption(TitleCaption caption, int32_t level);
// Texture coordinates of a cell's left, top, right and bottom edges: the right and bottom
// ones address the start of the last texel, as atlas cells do.
struct TitleCellUv {
    float u0, v0, u1, v1;
};
TitleCellUv TitleCaptionUv(const TitleCaptionCell& cell, TitleTextureSize texture);

// Window layouts: the main menu, the exit dialog (also the pause menu's confirmation) and
// the practice-end menu's cursor.
extern const WindowLayout TitleMainLayout;
extern const WindowLayout TitleExitLayout;
extern const WindowLayout TitlePracticeEndLayout;
// The practice-settings screen's rows, each with the values it offers (none for START and
// EXIT). The screen handles no button and draws nothing, so the lists are never rendered;
// character 10, "NONE", is the player who takes no part.
struct TitlePracticeRow {
    const char* label;
    const char* const* values;
    int32_t valueCount;
};
inline constexpr int32_t kTitlePracticeRows = 10;
extern const TitlePracticeRow TitlePracticeRows[kTitlePracticeRows];

// Rows of a list are 60 texels apart; the layouts show 1024 / 480 texels a unit, so a row
// is 28.125 units on screen.
inline constexpr float kTitleRowStep = 28.125f;

// The menu texts, as the glyph layer takes them (Shift-JIS), converted once from the UTF-8
// source on first use.
struct TitleMenuTexts {
    // The main list: the title row, then the six rows; row 2's flags are set per rendering.
    TextRecord main[7];
    // Help of each main row: up to three lines, the last without kMore.
    TextRecord mainHelp[6][3];
    TextRecord exit[3];
    TextRecord exitHelp[2][2];
    TextRecord practiceEndHelp[3][1];
    const char* helpFace; // the help window's face name
};
const TitleMenuTexts& GetTitleMenuTexts();

// Fonts and text colours (ARGB) of the windows.
inline constexpr const char* kTitleMenuFace = "Nu World";
inline constexpr int32_t kTitleMenuFontSize = 40;
inline constexpr int32_t kTitleMenuFontWeight = 400;
inline constexpr int32_t kTitleHelpFontSize = 48;
inline constexpr int32_t kTitleHelpFontWeight = 700;
inline constexpr uint32_t kTitleTextColor = 0xFFFFFFFFu;
inline constexpr uint32_t kTitleMenuEdgeColor = 0xFF0A0AFFu;
inline constexpr uint32_t kTitleHelpEdgeColor = 0xFF8080FFu;
// Rendering styles: the thick edge, and with the drop shadow for the help.
inline constexpr int32_t kTitleMenuTextStyle = 2;
inline constexpr int32_t kTitleHelpTextStyle = 18;
