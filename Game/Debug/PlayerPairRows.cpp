#include "Game/Debug/PlayerPairRows.h"

#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"

const char* const kCharacterEntryNames[kCharacterEntries] = {
    "NULL", "VARO", "TEMO", "ZALINE", "GORSEN", "PLINT", "WESSA", "DOV", "TERUVI", "OSPEL", "LORAV",
};
const char* const kVelnoTypeNames[kVelnoTypes] = {"TYPE 1", "TYPE 2"};

void PrintDebugValue(DebugString& debug, int32_t x, int32_t y, const std::string& text,
                     bool current) {
    debug.Print(x, y, text.c_str(), 1.0f, current ? 0.0f : 1.0f, 0.0f, 1.0f);
}

void PrintDebugWhite(DebugString& debug, int32_t x, int32_t y, const char* text) {
    debug.Print(x, y, text, 1.0f, 1.0f, 1.0f, 1.0f);
}

void PrintDebugHelp(DebugString& debug, int32_t y) {
    PrintDebugWhite(debug, -210, y, "CURSOR : UP OR DOWN KEY");
    PrintDebugWhite(debug, -210, y + 20, "SELECT : SHOT BUTTON");
    PrintDebugWhite(debug, -210, y + 40, "CANCEL : BOMB BUTTON");
    PrintDebugWhite(debug, -210, y + 60, "EXIT : C BUTTON");
}

bool StepWrapped(const SPad& pad, int32_t& value, int32_t count) {
    const int32_t before = value;
    if (pad.GetUp() == 0 && --value < 0) value = count - 1;
    if (pad.GetDown() == 0 && ++value >= count) value = 0;
    return value != before;
}

int32_t PlayerPairRows::Step(int32_t row, const SPad& pad) {
    const bool shot = pad.GetShot() == 0;
    const bool bomb = pad.GetBomb() == 0;
    switch (row) {
    case kP1Char:
        StepWrapped(pad, entry[0], kCharacterEntries);
        charLine[0] = kCharacterEntryNames[entry[0]];
        if (shot) {
            if (entry[0] == 0) {
                type[0] = -1;
                typeLine[0].clear();
                return kP2Char;
            }
            type[0] = 0;
            return kP1Type;
        }
        if (bomb) {
            charLine[0].clear();
            return kBefore;
        }
        return row;
    case kP1Type:
        // The boss test's way back from "OK?" lands here even after "NULL" (type -1): the
        // row then shows and goes on from the first type.
        if (type[0] < 0) type[0] = 0;
        StepWrapped(pad, type[0], kVelnoTypes);
        typeLine[0] = kVelnoTypeNames[type[0]];
        if (shot) {
            type[1] = 0;
            typeLine[1].clear();
            return kP2Char;
        }
        if (bomb) {
            typeLine[0].clear();
            return kP1Char;
        }
        return row;
    case kP2Char:
        StepWrapped(pad, entry[1], kCharacterEntries);
        charLine[1] = kCharacterEntryNames[entry[1]];
        // Two players of the same entry, "NULL" with "NULL" among them, are refused.
        if (shot && entry[1] != entry[0]) {
            if (entry[1] == 0) {
                type[1] = -1;
                typeLine[1].clear();
                return kPast;
            }
            type[1] = 0;
            return kP2Type;
        }
        if (bomb) {
            type[0] = -1;
            typeLine[0].clear();
            charLine[1].clear();
            return kP1Char;
        }
        return row;
    case kP2Type:
        if (type[1] < 0) type[1] = 0;
        StepWrapped(pad, type[1], kVelnoTypes);
        typeLine[1] = kVelnoTypeNames[type[1]];
        if (shot) return kPast;
        if (bomb) {
            typeLine[1].clear();
            return kP2Char;
        }
        return row;
    default:
        return row;
    }
}

void PlayerPairRows::CreatePlayers(Game& game) const {
    for (int32_t side = 0; side < 2; ++side) {
        if (entry[side] == 0) continue;
        const int32_t c = entry[side] - 1;
        // A side without a type chosen plays the first one.
        const int32_t t = type[side] < 0 ? 0 : type[side];
        game.CreatePlayer(side, 2 * c + side, 2 * c + t, c);
    }
}

void PlayerPairRows::Print(DebugString& debug, int32_t currentRow) const {
    const std::string* lines[4] = {&charLine[0], &typeLine[0], &charLine[1], &typeLine[1]};
    for (int32_t i = 0; i < 4; ++i)
        PrintDebugValue(debug, -10, -170 + 40 * i, *lines[i], i == currentRow);
}
