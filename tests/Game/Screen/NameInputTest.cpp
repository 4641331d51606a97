/*
 * Checks the name entry's letter grid, its four-character buffer and its refusal of names, with no
 * screen running. The cursor returns the sound to play or -1 for none, and the buffer pads with
 * spaces.
 */
#include "Game/Screen/NameInput.h"
#include "Game/Core/SoundEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

TEST(NameGrid, MapAndCursorMoves) {
    GridCursor c;
    c.Set(0, 0);
    EXPECT_EQ(GetGridChar(c), 'A');
    for (auto [col, row, ch] : {std::tuple{8, 0, 'I'},
                                {0, 1, 'J'},
                                {8, 2, '0'},
                                {0, 3, '1'},
                                {0, 4, '!'},
                                {3, 4, ','},
                                {6, 4, '?'},
                                {7, 4, '<'},
                                {8, 4, '>'}}) {
        c.Set(col, row);
        EXPECT_EQ(GetGridChar(c), ch) << col << "," << row;
    }
    // Moves wrap at both ends: left from column 0 lands on 8, up from row 0 lands on 4.
    c.Set(0, 0);
    EXPECT_EQ(c.MoveLeft(), kSeMove);
    EXPECT_EQ(c.column, 8);
    EXPECT_EQ(c.MoveRight(), kSeMove);
    EXPECT_EQ(c.column, 0);
    c.MoveUp();
    EXPECT_EQ(c.row, 4);
    c.MoveDown();
    EXPECT_EQ(c.row, 0);

    // Locked: only "<" and ">", up and down stay on the last row without a sound.
    c.SetLocked(true);
    // Locking by itself carries the cursor from (0, 0) to the last cell, (8, 4).
    EXPECT_EQ(GetGridChar(c), '>');
    c.MoveLeft();
    EXPECT_EQ(GetGridChar(c), '<');
    c.MoveLeft();
    EXPECT_EQ(GetGridChar(c), '>');
    c.MoveRight();
    EXPECT_EQ(GetGridChar(c), '<');
    EXPECT_EQ(c.MoveUp(), -1);
    EXPECT_EQ(c.MoveDown(), -1);
    EXPECT_EQ(c.row, 4);
}

TEST(NameGrid, BufferFillsLocksAndTakesBack) {
    NameBuffer n;
    EXPECT_STREQ(n.text, "    ");
    n.Backspace(); // at length 0: nothing changes
    EXPECT_EQ(n.length, 0);
    for (char ch : std::string("ABCDE"))
        n.Append(ch);
    EXPECT_STREQ(n.text, "ABCD");
    EXPECT_TRUE(n.IsFull());
    n.Backspace();
    EXPECT_STREQ(n.text, "ABC ");
    EXPECT_FALSE(n.IsFull());
}

TEST(NameGrid, RefusedNames) {
    // Case is ignored and digits count as the letters they resemble, so "5ex " is refused like
    // "SEX ". A blank name is refused too.
    for (const char* name : {"SEX ", " sex", "5ex ", "fuck", "V0V0", "    ", "bob0"}) {
        char text[5];
        // The check overwrites its argument, so each literal is copied with its terminator.
        std::memcpy(text, name, 5);
        EXPECT_TRUE(CheckRefusedName(text)) << name;
        EXPECT_STREQ(text, "????") << name;
    }
    // "SEXY" passes although it contains a refused word.
    for (const char* name : {"AB  ", "SEXY", " SE ", "ASSE"}) {
        char text[5];
        std::memcpy(text, name, 5);
        EXPECT_FALSE(CheckRefusedName(text)) << name;
        EXPECT_STREQ(text, name);
    }
}
