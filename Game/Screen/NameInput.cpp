/*
 * Edits a fixed four-character name from a grid cursor. The cursor and the name do not know each
 * other: when the name is full the caller locks the cursor, which then moves between the last two
 * cells until a character is taken back and the caller unlocks it. The refused-name check works on
 * the finished text.
 */
#include "Game/Screen/NameInput.h"

#include "Game/Core/SoundEffects.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int32_t kLastColumn = kNameGridColumns - 1;
constexpr int32_t kLastRow = kNameGridRows - 1;
// The column of "<" on the last row; ">" is the last column.
constexpr int32_t kDeleteColumn = kLastColumn - 1;

// Each entry is exactly four characters without lower-case letters, as the comparison raises the
// name's case and reads four. The last one, all blanks, catches a name nothing was typed into.
constexpr const char* kRefusedNames[] = {
    "SEX ", " SEX", "5EX ", " 5EX", "KKK ", " KKK", "ASS ", " ASS", "FUCK", "ANAL",
    "SHIT", "BOBO", "VOVO", "BOB0", "VOV0", "B0BO", "V0VO", "B0B0", "V0V0", "    ",
};

} // namespace

void GridCursor::Set(int32_t c, int32_t r) {
    column = c;
    row = r;
    locked = 0;
}

int32_t GridCursor::MoveLeft() {
    // Steps first and wraps after: locked, column 7 goes to 6 and from there to 8.
    --column;
    if (locked) {
        if (column < kDeleteColumn) column = kLastColumn;
    } else if (column < 0) {
        column = kLastColumn;
    }
    return kSeMove;
}

int32_t GridCursor::MoveRight() {
    ++column;
    if (locked) {
        if (column > kLastColumn) column = kDeleteColumn;
    } else if (column > kLastColumn) {
        column = 0;
    }
    return kSeMove;
}

int32_t GridCursor::MoveUp() {
    if (locked) {
        row = kLastRow;
        return -1;
    }
    if (--row < 0) row = kLastRow;
    return kSeMove;
}

int32_t GridCursor::MoveDown() {
    if (locked) {
        row = kLastRow;
        return -1;
    }
    if (++row > kLastRow) row = 0;
    return kSeMove;
}

void GridCursor::SetLocked(bool flag) {
    locked = flag ? 1 : 0;
    if (flag) {
        column = kLastColumn;
        row = kLastRow;
    }
}

char GetGridChar(const GridCursor& cursor) {
    // Row 4, column 7 gives 43, the "<"; an index outside the grid reads as ">".
    const int32_t i = cursor.row * kNameGridColumns + cursor.column;
    return i >= 0 && i < kNameGridCells ? kNameGrid[i] : kNameEnd;
}

void NameBuffer::Append(char c) {
    if (full) return;
    text[length++] = c;
    if (length >= kNameLength) full = 1;
}

void NameBuffer::Backspace() {
    if (length > 0) text[--length] = ' ';
    full = 0;
}

bool CheckRefusedName(char name[kNameLength + 1]) {
    for (const char* refused : kRefusedNames) {
        bool same = true;
        for (int32_t i = 0; i < kNameLength && same; ++i)
            same = std::toupper(static_cast<unsigned char>(name[i])) == refused[i];
        if (same) {
            // Overwrites the four characters in place and leaves the terminator.
            std::memcpy(name, "????", kNameLength);
            return true;
        }
    }
    return false;
}
