#pragma once
// Stand-in pictures of the mode select ("Module/mode_select") and the character select
// ("csel/dxt2/csel_dxt2", three images), drawn on the cells of the game's front-end layout
// as what they show: the menu's headings and every choice as words, its frames and bar as
// frames; each character's name banner, thumbnail, strip and familiar types, the players'
// cursors and tabs, the panels as plain decoration. Glyph cells are left to the glyphs.
#include "tools/datakit/lib/StandInFrontEndArt.h"

#include <cstdint>
#include <string>
#include <vector>

void PaintSelectArt(Canvas& canvas, const std::vector<FrontEndArtCell>& cells);

// The words of choice `choice` of mode-select row `row` (empty outside the table).
std::string ModeSelectChoiceWords(int32_t row, int32_t choice);
// The character that tile `tile` (0..9) of the character select shows.
int32_t CharSelectTileCharacter(int32_t tile);

// The role and the trailing number of a cell's label ("ROW 0 CHOICE 3": "ROW 0 CHOICE", 3;
// -1 without one).
std::string FrontEndRoleOf(const std::string& label);
int32_t FrontEndNumberOf(const std::string& label);
