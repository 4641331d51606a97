#pragma once
// The static data of the screens and widgets that follow play: the continue and game-over
// captions, the game result, the trial notice, the ranking display, the seconds-and-
// hundredths countdown widget (the HUD draws it too) and the name entry. Indices:
// character id 0-19, grade 0-15, class 0-15, title 1-11, result row 0-9, plate entry
// 0-12, countdown style 0-6. The cells and the band positions are built by
// BuildFrontEndDefs (FrontEndDefs.h); everything else is constant.
#include "Game/Core/PlayScreenRsc.h" // ImgGame01 and ImgK3I01, rows of the common list
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

// --- Continue and game over, on "\common\game01".

extern SGpCell ContinueCaptionCell;          // image 2
extern SGpCell GameOverLetterCells[8];       // image 1, letter i
extern const SVec2 GameOverLetterOffsets[8]; // centre units; only y is read

// --- Game result (group 1).

extern SRsc* GameResultTex;     // "\common\gresult": row labels, classes and titles
extern SRsc* GameResultMarkTex; // "\common\s_result": grade marks
extern const SRscEntry GameResultRscList[3];
// One list a factory index with a face, all filling GameResultFaceLoad; the result screen
// loads the same pictures into GameResultFace1P and GameResultFace2P.
extern SRsc* GameResultFaceLoad;
extern SRsc* GameResultFace1P;
extern SRsc* GameResultFace2P;
inline constexpr int32_t kGameResultFaceLists = 6;
extern const SRscEntry GameResultFaceRscLists[kGameResultFaceLists][2];
// The face list of a factory index; null for indexes without a face (all but 0, 1, 4, 5,
// 16 and 17).
const SRscEntry* GameResultFaceRscListFor(int32_t factoryIndex);
// The upper (0) and lower (1) half of a face picture; the screen reads only their UVs.
// GameResultFaceHalvesA serves ids 12 and 13, GameResultFaceHalvesB ids 14 and 15,
// GameResultFaceHalves every other id.
extern SGpCell GameResultFaceHalves[2];
extern SGpCell GameResultFaceHalvesA[2];
extern SGpCell GameResultFaceHalvesB[2];
// Grade g (0 the best to 7; 8-15 with a continue) on GameResultMarkTex.
extern SGpCell GameResultGradeCells[16];
// Result row r on image 0, hanging from its position (pivot 0, 0).
extern SGpCell GameResultRowLabelCells[10];
// Class c: 0-7 on image 1, 8-15 (earned with a continue) on image 2; title t at t - 1:
// titles 1 and 9-11 on image 4, 2-8 on image 3. Both end at their position (pivot w, h/2).
extern SGpCell GameResultClassCells[16];
extern SGpCell GameResultTitleCells[11];
extern const SVec2 GameResultSpriteScale;
// rgb only: the drawing supplies the opacity.
extern const SVec4 GameResultBandBlue, GameResultBandWhite, GameResultTextColor;

// --- Trial notice (group 1), shown full screen.

extern SRsc* TaikenTex;
extern const SRscEntry TaikenRscList[2];

// --- Ranking display (group 1).

extern SRsc* HighScoreTex;
extern SRsc* HighScoreAnims1;
extern SRsc* HighScoreAnims2;
extern const SRscEntry HighScoreRscList[4];
// Name-plate width by panel entry: 0-9 the characters, 10-12 the others; entry 13 (and
// above) draws no plate.
extern const float RankPlateWidths[14];

// --- Countdown widget, on "\common\k3_i01".

// 0-9 the large digits, 10 the colon, 11-20 the small digits.
inline constexpr int32_t kCountdownDigitCells = 21;
extern SGpCell CountdownDigitCells[kCountdownDigitCells];
// The cell of a character of the large text (code - 0x30) or the small text (code - 0x25);
// null when that index lies outside the table, and the widget skips the character.
const SGpCell* CountdownDigitCell(uint8_t code, bool small);
// Ring rows {x tilt, y tilt, spin, unused} in turns: the continue screen uses row 2, the
// HUD rows 3, 4 and 6.
extern const SVec4 CountdownStyles[7];
// Centre units; x and y are read.
extern const SVec4 HudCountdownPos2P;

// --- Name entry (group 1).

extern SRsc* NameEntryTex;
extern SRsc* NameEntryAnims;
extern SRsc* NameEntryIrTex; // loaded, drawn by nothing
extern const SRscEntry NameEntryRscList[4];
// 0-25 "A"-"Z", 26-35 "0"-"9", 36-44 "?@!#$&,./", 45 "-", 46 the space.
inline constexpr int32_t kNameEntryFontCells = 47;
extern SGpCell NameEntryFontCells[kNameEntryFontCells];
// Glyph cell of each character 0x20-0x5F; every character without a glyph gives 23 ("X").
extern const uint8_t NameEntryCharMap[64];
extern const SVec4 NameEntryTextColor;
extern const SVec4 NameEntryBandBlue, NameEntryBandWhite; // rgb only
// Left end and top of the two bands, centre units (from ScreenTop, at start-up).
extern SVec2 NameEntryBandPos[2];
extern const SVec2 NameEntryAnimPos[2]; // by side, centre units

// Builds the cells and the band positions (again: idempotent).
void BuildFrontEndAfterPlay();
