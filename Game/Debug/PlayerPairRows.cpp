/*
 * Steps the player rows as a state machine that doesn't store its current row: the caller passes a
 * row in, and Step applies the pad and returns the row to be in next. StepWithLead runs the same
 * machine shifted by one, behind an extra first row. The entry and type arrays carry the choice
 * from there to CreatePlayers, and a type of -1 marks a side that has none.
 */
#include "Game/Debug/PlayerPairRows.h"

#include "Game/Core/Characters.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"

const char* const kCharacterEntryNames[kCharacterEntries] = {
    "NULL", "VARO", "TEMO", "ZALINE", "GORSEN", "PLINT", "WESSA", "DOV", "TERUVI", "OSPEL", "LORAV",
};
const char* const kVelnoTypeNames[kVelnoTypes] = {"TYPE 1", "TYPE 2"};

// Each row writes its value line before looking at the buttons, so a line cleared by BOMB stays
// blank. SHOT is tested first and wins when both are pressed.
int32_t PlayerPairRows::Step(int32_t row, const SPad& pad) {
    const bool shot = pad.GetShot() == 0;
    const bool bomb = pad.GetBomb() == 0;
    switch (row) {
    case kP1Char:
        StepWrapped(pad, entry[0], kCharacterEntries);
        charLine[0] = kCharacterEntryNames[entry[0]];
        if (shot) {
            if (entry[0] == 0) {
                // Without a character there is no type to choose, so the type row is skipped.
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
            // Equal entries were refused above, so "NULL" here means the first side has a
            // character: the rows are never left with both sides empty.
            if (entry[1] == 0) {
                type[1] = -1;
                typeLine[1].clear();
                return kPast;
            }
            type[1] = 0;
            return kP2Type;
        }
        if (bomb) {
            // The first side's type is dropped because BOMB returns to its character row, past a
            // type row that may have been skipped.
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

int32_t PlayerPairRows::StepWithLead(int32_t step, const SPad& pad, LeadRow& lead) {
    // Step 1 with BOMB becomes row 0, which returns -1, and so step 0, the lead row. Step 4 with
    // SHOT becomes row 3, which returns 4, and so step 5.
    if (step != 0) return Step(step - 1, pad) + 1;
    StepWrapped(pad, lead.value, lead.count);
    lead.line = lead.names[lead.value];
    if (pad.GetShot() != 0) return step;
    entry[0] = 0;
    return 1;
}

void PlayerPairRows::CreatePlayers(Game& game) const {
    for (int32_t side = 0; side < 2; ++side) {
        if (entry[side] == 0) continue;
        // Entry 3 on side 1 with type 0 gives c = 2, factory index 5 and character id 4.
        const int32_t c = entry[side] - 1;
        // A side without a type chosen plays the first one.
        const int32_t t = type[side] < 0 ? 0 : type[side];
        game.CreatePlayer(side, FactoryIndexOf(c, side), CharacterIdOf(c, t), c);
    }
}

void PlayerPairRows::PrintLabels(DebugString& debug) {
    PrintDebugWhite(debug, -210, -170, "1P CHAR  ->");
    PrintDebugWhite(debug, -210, -130, "1P VELNO ->");
    PrintDebugWhite(debug, -210, -90, "2P CHAR  ->");
    PrintDebugWhite(debug, -210, -50, "2P VELNO ->");
}

void PlayerPairRows::Print(DebugString& debug, int32_t currentRow) const {
    // The order has to match the Row values, since the index is compared with currentRow. It also
    // sets the height: row 3 prints at -170 + 120 = -50, beside its label.
    const std::string* lines[4] = {&charLine[0], &typeLine[0], &charLine[1], &typeLine[1]};
    for (int32_t i = 0; i < 4; ++i)
        PrintDebugValue(debug, -10, -170 + 40 * i, *lines[i], i == currentRow);
}
