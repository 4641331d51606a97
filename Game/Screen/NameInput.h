#pragma once
// The pieces of the name entry that know no screen: the 9 x 5 letter grid with a cursor
// per player, the four-character name being typed, and the refused names.
#include <cstdint>

inline constexpr int32_t kNameGridColumns = 9;
inline constexpr int32_t kNameGridRows = 5;
inline constexpr int32_t kNameGridCells = kNameGridColumns * kNameGridRows;
inline constexpr int32_t kNameLength = 4;
// Row-major; "<" deletes, ">" ends the entry.
inline constexpr char kNameGrid[kNameGridCells + 1] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$,./?<>";
inline constexpr char kNameDelete = '<';
inline constexpr char kNameEnd = '>';

struct GridCursor {

    int32_t column = 0;
    int32_t row = 0;
    uint8_t locked = 0;

    // Each move returns the sound effect it plays, -1 for none. Unlocked the cursor wraps
    // round the grid; locked it only goes between "<" and ">".
    void Set(int32_t c, int32_t r);
    int32_t MoveLeft();
    int32_t MoveRight();
    int32_t MoveUp();
    int32_t MoveDown();
    // Locking puts the cursor on ">".
    void SetLocked(bool flag);
};
char GetGridChar(const GridCursor& cursor);

struct NameBuffer {
    char text[8] = {' ', ' ', ' ', ' ', '\0', '\0', '\0', '\0'};
    int32_t length = 0;
    uint8_t full = 0;

    // Ignored when full; full once four characters are in.
    void Append(char c);
    // Takes the last character back (a blank in its place).
    void Backspace();
    void SetFull() { full = 1; }
    bool IsFull() const { return full != 0; }
};

// Replaces a refused name (letter case aside) with "????"; returns whether it did.
bool CheckRefusedName(char name[kNameLength + 1]);
