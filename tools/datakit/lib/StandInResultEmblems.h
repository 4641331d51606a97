#pragma once
// Small emblems for the result screens' rows, one for what each row counts: the game
// writes a row's caption itself, so the row's picture shows a sign of it beside a plate,
// never its words.
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>

enum class ResultEmblem {
    Clock,     // time
    Gem,       // items
    Burst,     // x8 actions
    Crosshair, // bosses shot down
    Shield,    // damage taken
    Again,     // continues
    Star,      // score
    Coin,      // coins
    Flag,      // stage reached
    Bomb,      // bombs
    Medal,     // stage grades
    Wings,     // title and class
};

// The emblem about (cx, cy), `size` across, in the colour.
void PaintResultEmblem(Canvas& canvas, float cx, float cy, float size, ResultEmblem emblem,
                       uint32_t colour);
