#pragma once
// The rows the play and boss tests share: each player's character entry ("NULL" or one of
// the ten characters) and familiar type, with the value lines shown beside them, the
// debug text they are printed in and the players made from the choice.
#include "Game/Debug/TestMenuText.h"

#include <cstdint>
#include <string>

class Game;

inline constexpr int32_t kCharacterEntries = 11;
inline constexpr int32_t kVelnoTypes = 2;
// Entry e (1 to 10) is character e - 1; entry 0 is none.
extern const char* const kCharacterEntryNames[kCharacterEntries];
extern const char* const kVelnoTypeNames[kVelnoTypes];

// The launchers' first row: a value from a table of names and the line that shows it.
struct LeadRow {
    int32_t value = 0;
    int32_t count = 0;
    const char* const* names = nullptr;
    std::string line;
};

class PlayerPairRows {
public:
    enum Row : int32_t { kP1Char = 0, kP1Type = 1, kP2Char = 2, kP2Type = 3, kPast = 4 };
    static constexpr int32_t kBefore = -1;

    // One frame of a row on the pad's presses: the value line of the row follows its
    // choice, SHOT goes on and BOMB goes back as the rows have it. The row to be in next:
    // kBefore when BOMB left the first, kPast when SHOT left the last.
    int32_t Step(int32_t row, const SPad& pad);
    // Steps 0 to 4 of the play and boss tests: the lead row (SHOT starts the first player
    // at "NULL"), then the four rows; the step to be in next, 5 past the last.
    int32_t StepWithLead(int32_t step, const SPad& pad, LeadRow& lead);
    // The chosen players: side s of entry e with type t is factory index 2(e-1) + s,
    // character id 2(e-1) + t and character e-1 (Game::CreatePlayer makes those it has).
    void CreatePlayers(Game& game) const;
    // The four labels at x -210 and the four value lines at x -10, from y -170 down in
    // 40s, the current row's value in red.
    static void PrintLabels(DebugString& debug);
    void Print(DebugString& debug, int32_t currentRow) const;

    int32_t entry[2] = {0, 0};
    int32_t type[2] = {0, 0};
    std::string charLine[2], typeLine[2];
};
