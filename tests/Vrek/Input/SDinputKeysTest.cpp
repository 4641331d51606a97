/*
 * Pins the key table behind DinputGetKey and DinputGetKeyLabel: which codes have a row in use, how
 * each is labelled and which keys a player can choose. The first test walks all 256 codes for
 * rules that hold in each row, and the others compare chosen rows with literal text. No device is
 * opened, so these are plain tests without the input fixture.
 */
#include "Vrek/Input/SDinput.h"

#include "Platform/Input/PlatInputKeys.h"

#include <gtest/gtest.h>

#include <string>

TEST(DinputKeyTable, RowsNameTheirOwnCodeAndCountAsTheTableSays) {
    int selectable = 0, named = 0;
    for (int c = 0; c < 256; ++c) {
        const DinputKey& k = DinputGetKey(uint8_t(c));
        // A row left out or added in the middle of the table would shift the ones after it and
        // show up here.
        EXPECT_EQ(k.code, uint32_t(c));
        if (k.name) ++named;
        if (k.selectable) {
            ++selectable;
            // Every key a player can choose has a label to show.
            EXPECT_NE(k.label, nullptr) << c;
            EXPECT_NE(k.labelJp, nullptr) << c;
        }
        // The reverse is allowed: DIK_OEM_102 has a name but no label.
        if (!k.name) {
            EXPECT_EQ(k.label, nullptr) << c;
        }
    }
    // A selectable key has a label and a labelled key has a name, so 143 - 106 = 37 keys are named
    // but cannot be chosen.
    EXPECT_EQ(selectable, 106);
    EXPECT_EQ(named, 143);
}

TEST(DinputKeyTable, LabelsOfSelectableKeysOnly) {
    struct Row {
        int32_t code;
        const char* label;
    };
    // Two keys may share a label, as backslash and yen do, so a label does not identify a key.
    // Codes outside the table, such as 256 and -1, give null.
    const Row rows[] = {
        {plat::DIK_ESCAPE, "ESC"},
        {plat::DIK_Q, "Q"},
        {plat::DIK_0, "0"},
        {plat::DIK_RETURN, "Enter"},
        {plat::DIK_LCONTROL, "L-Ctrl"},
        {plat::DIK_GRAVE, "`"},
        {plat::DIK_BACKSLASH, "\\"},
        {plat::DIK_YEN, "\\"},
        {plat::DIK_NUMPAD7, "[NUM] 7"},
        {plat::DIK_NUMPADENTER, "[NUM] Enter"},
        {plat::DIK_PREVTRACK, "^"},
        {plat::DIK_AT, "@"},
        {plat::DIK_SPACE, "SPACE"},
        {plat::DIK_F12, "F12"},
        {plat::DIK_CONVERT, "CONVERT"},
        {plat::DIK_UP, "UP"},
        {plat::DIK_PGDN, "Page Down"},
        {plat::DIK_APPS, "APPLICATION"},
        // Named but not selectable, or not a key at all.
        {plat::DIK_CAPSLOCK, nullptr},
        {plat::DIK_KANA, nullptr},
        {plat::DIK_SYSRQ, nullptr},
        {0x00, nullptr},
        {0xff, nullptr},
        {256, nullptr},
        {-1, nullptr},
    };
    for (const Row& r : rows) {
        const char* got = DinputGetKeyLabel(r.code);
        if (!r.label)
            EXPECT_EQ(got, nullptr) << r.code;
        else
            EXPECT_STREQ(got, r.label) << r.code;
    }
}

TEST(DinputKeyTable, NamesAndJapaneseLabels) {
    EXPECT_STREQ(DinputGetKey(plat::DIK_WEBFABORITES).name, "DIK_WEBFABORITES");
    EXPECT_STREQ(DinputGetKey(plat::DIK_WEBFABORITES).label, "WEB-FABORITES");
    EXPECT_STREQ(DinputGetKey(plat::DIK_SCROLL).label, "Scroll Lock");
    EXPECT_EQ(DinputGetKey(plat::DIK_OEM_102).label, nullptr);
    EXPECT_STREQ(DinputGetKey(plat::DIK_OEM_102).name, "DIK_OEM_102");
    struct Row {
        uint8_t code;
        const char* jp;
    };
    // These read the row itself, so DIK_KANA has its Japanese label here although
    // DinputGetKeyLabel gives null for it. The comparison is by bytes: this file and the table
    // need the same text encoding.
    const Row rows[] = {
        {plat::DIK_A, "Ａ"},
        {plat::DIK_1, "１"},
        {plat::DIK_MINUS, "－"},
        {plat::DIK_ESCAPE, "ESC"},
        {plat::DIK_LCONTROL, "左Ctrl"},
        {plat::DIK_RSHIFT, "右Shift"},
        {plat::DIK_LWIN, "左Windows"},
        {plat::DIK_NUMPAD7, "[NUM] ７"},
        {plat::DIK_NUMPADENTER, "[NUM] Enter"},
        {plat::DIK_PREVTRACK, "^"},
        {plat::DIK_APOSTROPHE, "’"},
        {plat::DIK_GRAVE, "‘"},
        {plat::DIK_YEN, "￥"},
        {plat::DIK_BACKSLASH, "＼"},
        {plat::DIK_UP, "↑"},
        {plat::DIK_RIGHT, "→"},
        {plat::DIK_KANA, "カタカナ/ひらがな"},
        {plat::DIK_NOCONVERT, "無変換"},
        {plat::DIK_MYCOMPUTER, "マイコンピュータ"},
        {plat::DIK_F1, "F1"},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(DinputGetKey(r.code).labelJp, r.jp) << int(r.code);
}
