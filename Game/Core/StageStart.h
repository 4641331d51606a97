#pragma once
// What a stage request (9) and an attract-demo request (10) start, one row per code: the
// play records to reset, the test player to create, the scene class, its layer and its
// INIT argument. The core has the rows of the play and demo codes (StageCode.h); a
// subsystem adds the table of its own codes in its install. Game::StartFromRow walks a
// row; a code without a row starts nothing.
#include "Game/Core/Characters.h"
#include "Game/Core/SceneTable.h"

#include <cstdint>
#include <span>

enum StageStartFlag : uint8_t {
    kStartResetsRecords = 1, // Game::ResetPlayRecord (0) and (1) first
    kStartPlaysStage1 = 2,   // the play state's stage code becomes stage 1's
    kStartIdPlusP2 = 4,      // the player's character id is one more when p2 is not 0
    kStartArgIsP2 = 8,       // the scene's INIT argument is p2
    kStartRestartsBoot = 16, // posts the boot notice instead of creating a scene
};

// The test player on side 0: factory index (-1 none), character id, character.
struct StartPlayer {
    int32_t factory;
    int32_t characterId;
    int32_t character;
};
inline constexpr StartPlayer kNoStartPlayer = {-1, 0, 0};
// A character on side 0 in its first colour, with its bomb or with none.
constexpr StartPlayer Side0(int32_t character) {
    return {FactoryIndexOf(character, 0), CharacterIdOf(character, 0), character};
}
constexpr StartPlayer Side0NoBomb(int32_t character) {
    return {FactoryIndexOf(character, 0), CharacterIdOf(character, 0), -1};
}

struct StageStartRow {
    int32_t code;
    uint8_t flags;
    StartPlayer player;
    SceneClass scene;
    uint32_t layer;
    int32_t arg;
    // Zero for any p2; otherwise only a p2 in 0..7 whose bit is set starts the row.
    uint8_t p2Mask = 0;

    bool Accepts(int32_t p2) const {
        return p2Mask == 0 || (p2 >= 0 && p2 < 8 && (p2Mask >> p2 & 1));
    }
};

// Adds a subsystem's table of stage or test rows, or of demo rows. The table is kept by
// address (a static table); a code that the core's or an earlier table has keeps that row,
// and the new one is traced. False, traced, when no more tables fit.
bool AddStageStarts(std::span<const StageStartRow> rows);
bool AddDemoStarts(std::span<const StageStartRow> rows);
// The core's own rows alone again.
void ResetStageStarts();

// The row of a stage or test code, and of a demo code; null for a code without one.
const StageStartRow* FindStageStart(int32_t code);
const StageStartRow* FindDemoStart(int32_t code);
