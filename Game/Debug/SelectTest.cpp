/*
 * Runs a two-player character select as a row-by-row state machine on pad 0. HandleMain lets
 * StepRow handle the current row, then prints the strings that StepRow left in the members.
 * Changes on the first player's rows go through RebuildPreview, which replaces player 0 in the
 * Game, and the last row hands the gathered indices to Confirm, which creates the players and the
 * host stage. Index 0 of a character row is "NULL", so character c sits at index c + 1 and is
 * converted back wherever an id is needed.
 */
#include "Game/Debug/SelectTest.h"

#include "Game/Core/Characters.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneTable.h"
#include "Game/Debug/DebugScenes.h"
#include "Game/Debug/PlayerPairRows.h"

namespace {

// The first player's calls: skipped while there is none (nothing chosen yet, or a
// character without a player class).
template <class Fn> void WithPlayer1(Game& game, Fn fn) {
    if (Player* p = game.GetPlayer1()) fn(*p);
}

} // namespace

void SelectTest::HandleInit(int32_t) {
    SetName("SelectTest");
    m_char1 = m_char2 = 0;
    m_type1 = m_type2 = 0;
    m_row = kP1Char;
    m_name1.clear();
    m_name2.clear();
    m_typeLine1.clear();
    m_typeLine2.clear();
    SetResult(0);
}

void SelectTest::HandleMain(int32_t arg) {
    DebugString* debug = GetDebugString();
    PrintDebugWhite(*debug, -210, -250, "CHARACTER SELECT TEST");
    PlayerPairRows::PrintLabels(*debug);
    PrintDebugHelp(*debug, 200);
    Game* game = Game::Instance();
    const SPad* pad = Game::GetPadRaw(0);
    // Without a pad the rows stand still, but the remembered values are still printed below.
    if (pad) StepRow(*game, *pad);
    PrintDebugValue(*debug, -10, -170, m_name1, m_row == kP1Char);
    PrintDebugValue(*debug, -10, -130, m_typeLine1, m_row == kP1Type);
    PrintDebugValue(*debug, -10, -90, m_name2, m_row == kP2Char);
    PrintDebugValue(*debug, -10, -50, m_typeLine2, m_row == kP2Type);
    if (m_row == kConfirm) debug->Print(-10, -10, "OK?", 1.0f, 0.0f, 0.0f, 1.0f);
    if (m_row == kConfirmed) debug->Clear();
    SendToChildren(EVENT_MAIN, arg);
}

void SelectTest::StepRow(Game& game, const SPad& pad) {
    // A counter of 0 is the frame of the press, so holding a button moves only one value or row.
    const bool up = pad.GetUp() == 0, down = pad.GetDown() == 0;
    const bool shot = pad.GetShot() == 0, bomb = pad.GetBomb() == 0;
    switch (m_row) {
    case kP1Char: {
        bool changed = false;
        // DOWN wraps past "LORAV" to "VARO": "NULL" is reached only by UP from "VARO".
        if (up) {
            changed = true;
            if (--m_char1 < 0) m_char1 = kCharacterEntries - 1;
        }
        if (down) {
            changed = true;
            if (++m_char1 >= kCharacterEntries) m_char1 = 1;
        }
        if (shot) {
            m_row = kP1Type;
            WithPlayer1(game, [](Player& p) { p.SetNextSelectPose(2); });
        } else {
            m_name1 = kCharacterEntryNames[m_char1];
            // Index 3 means character 2, whose first type has id 2 * (3 - 1) = 4. Index 0 gives
            // -2, which RebuildPreview never uses because it returns before creating a player.
            if (changed) RebuildPreview(game, 2 * (m_char1 - 1), 1);
        }
        break;
    }
    case kP1Type: {
        const int32_t before = m_type1;
        // m_type1 can be -1 here after a step back from the second player's row: down then gives
        // 0, and up gives -2, which wraps to the last type.
        if (up && --m_type1 < 0) m_type1 = kVelnoTypes - 1;
        if (down && ++m_type1 >= kVelnoTypes) m_type1 = 0;
        const bool changed = up || down || before != m_type1;
        if (shot) m_row = kP2Char;
        if (bomb) {
            m_row = kP1Char;
            m_typeLine1.clear();
            WithPlayer1(game, [](Player& p) { p.SetNextSelectPose(1); });
        } else {
            m_typeLine1 = kVelnoTypeNames[Type1()];
            // The type picks both the id and the pose: for character 2, type 1 gives id 5 and pose
            // 3. Pose 1 stays the one for the character row.
            if (changed) RebuildPreview(game, 2 * (m_char1 - 1) + Type1(), Type1() + 2);
        }
        break;
    }
    case kP2Char:
        if (up && --m_char2 < 0) m_char2 = kCharacterEntries - 1;
        if (down && ++m_char2 >= kCharacterEntries) m_char2 = 0;
        // Equal rows are refused, two "NULL"s included, so a finished selection has two different
        // characters or exactly one player.
        if (shot && m_char2 != m_char1) {
            if (m_char2 == 0) {
                m_type2 = -1;
                m_typeLine2.clear();
                // "NULL" has no type to pick, so the step from 2 to 4 passes kP2Type and lands on
                // kConfirm.
                m_row += 2;
            } else {
                m_type2 = 0;
                m_row += 1;
            }
        }
        if (bomb) {
            // Goes back to kP1Char, not to the type row; the type becomes -1, which Type1() reads
            // as the first type.
            m_row -= 2;
            m_name2.clear();
            m_type1 = -1;
            m_typeLine1.clear();
        } else {
            m_name2 = kCharacterEntryNames[m_char2];
        }
        break;
    case kP2Type:
        if (up && --m_type2 < 0) m_type2 = kVelnoTypes - 1;
        if (down && ++m_type2 >= kVelnoTypes) m_type2 = 0;
        if (shot) m_row += 1;
        if (bomb) {
            m_row -= 1;
            m_typeLine2.clear();
        } else {
            m_typeLine2 = kVelnoTypeNames[m_type2 < 0 ? 0 : m_type2];
        }
        break;
    case kConfirm:
        if (shot) {
            Confirm(game);
        } else if (bomb) {
            // Also passes the type row on the way back; the next shot on a real character sets
            // m_type2 to 0 again.
            m_row = kP2Char;
            m_type2 = -1;
            m_typeLine2.clear();
        }
        break;
    default:
        break;
    }
}

void SelectTest::RebuildPreview(Game& game, int32_t characterId, int32_t pose) const {
    // The old player goes before the "NULL" test, so choosing "NULL" leaves slot 0 empty.
    game.KillPlayer(0);
    if (m_char1 == 0) return; // "NULL" has no player: the preview goes
    game.CreatePlayer(0, FactoryIndexOf(m_char1 - 1, 0), characterId, m_char1 - 1);
    WithPlayer1(game, [pose](Player& p) {
        p.SetState(PlayerStatus::kReady, 0);
        p.SetState(PlayerStatus::kSelectDemo, 0);
        p.SetSelectPose(pose);
    });
}

void SelectTest::Confirm(Game& game) {
    Kill(0);
    if (m_char1 != 0) {
        const int32_t c = m_char1 - 1;
        game.CreatePlayer(0, FactoryIndexOf(c, 0), CharacterIdOf(c, Type1()), c);
    }
    if (m_char2 != 0) {
        const int32_t c = m_char2 - 1;
        game.CreatePlayer(1, FactoryIndexOf(c, 1), CharacterIdOf(c, m_type2 < 0 ? 0 : m_type2), c);
    }
    CreateProcOf(game, GAME_LAYER_STAGE, GetSceneFactory(DebugScene::StageTestHost),
                 "StageTestHost", 0);
    // StepRow has no case for this value, so later presses cannot create the players twice, and
    // HandleEnd's test for leaving turns false.
    m_row = kConfirmed;
}

void SelectTest::HandleEnd(int32_t arg) {
    LeaveOnC(*this, m_row < kConfirm);
    SendToChildren(EVENT_END, arg);
}
