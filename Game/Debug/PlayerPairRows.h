#pragma once
// The rows the play and boss tests share: each player's character entry ("NULL" or one of
// the ten characters) and familiar type, with the value lines shown beside them, the
// debug text they are printed in and the players made from the choice.
#include <cstdint>
#include <string>

class DebugString;
class Game;
class SPad;

inline constexpr int32_t kCharacterEntries = 11;
inline constexpr int32_t kVelnoTypes = 2;
// Entry e (1 to 10) is character e - 1; entry 0 is none.
extern const char* const kCharacterEntryNames[kCharacterEntries];
extern const char* const kVelnoTypeNames[kVelnoTypes];

// The value line of the current row is red, the others yellow.
void PrintDebugValue(DebugString& debug, int32_t x, int32_t y, const std::string& text,
                     bool current);
void PrintDebugWhite(DebugString& debug, int32_t x, int32_t y, const char* text);
// The four help lines from y on, 20 apart.
void PrintDebugHelp(DebugString& debug, int32_t y);
// A value stepped by UP (-1) and DOWN (+1) pressed this frame, wrapping within 0..count-1;
// true when it moved.
bool StepWrapped(const SPad& pad, int32_t& value, int32_t count);

class PlayerPairRows {
public:
    enum Row : int32_t { kP1Char = 0, kP1Type = 1, kP2Char = 2, kP2Type = 3, kPast = 4 };
    static constexpr int32_t kBefore = -1;

    // One frame of a row on the pad's presses: the value line of the row follows its
    // choice, SHOT goes on and BOMB goes back as the rows have it. The row to be in next:
    // kBefore when BOMB left the first, kPast when SHOT left the last.
    int32_t Step(int32_t row, const SPad& pad);
    // The chosen players: side s of entry e with type t is factory index 2(e-1) + s,
    // character id 2(e-1) + t and character e-1 (Game::CreatePlayer makes those it has).
    void CreatePlayers(Game& game) const;
    // The four value lines at x -10, from y -170 down in 40s, the current row's in red.
    void Print(DebugString& debug, int32_t currentRow) const;

    int32_t entry[2] = {0, 0};
    int32_t type[2] = {0, 0};
    std::string charLine[2], typeLine[2];
};
