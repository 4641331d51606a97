/*
 * Creates one player, freezes it and lets the pad pose it. HandleMain picks the character while
 * choosing; after that StepPose changes the tilt and scale, and ApplyPose rebuilds the model's
 * matrix from them on each pass. The tilt is kept in the player and the scale in m_scale. The
 * player is fetched from the Game again on each pass instead of being stored, since it can go away
 * in between, which reopens the choice.
 */
#include "Game/Debug/RotateTest.h"

#include "Game/Core/Characters.h"
#include "Game/Core/DebugString.h"
#include "Game/Core/Game.h"
#include "Game/Core/Player.h"
#include "Game/Core/SceneRequest.h"
#include "Game/Debug/PlayerPairRows.h"

#include <cstdio>

namespace {

// The scale the character is drawn at in play, printed beside the offset.
constexpr float kBaseScales[kCharacterEntries] = {1.0f,  0.5f,  0.42f, 0.51f, 0.4f, 0.45f,
                                                  0.63f, 0.54f, 0.5f,  0.51f, 0.4f};

} // namespace

void RotateTest::HandleInit(int32_t) {
    SetName("RotateTest");
    m_entry = 1;
    m_step = kChoosing;
    m_scale = 0;
    m_name = "";
    SetResult(0);
}

void RotateTest::HandleMain(int32_t arg) {
    Game* game = Game::Instance();
    const SPad* pad = Game::GetPadRaw(0);
    if (pad) {
        if (m_step == kChoosing) {
            // Entry 0, "NULL", is left out: UP from 1 wraps to 10 and DOWN from 10 wraps to 1.
            if (pad->GetUp() == 0 && --m_entry < 1) m_entry = kCharacterEntries - 1;
            if (pad->GetDown() == 0 && ++m_entry >= kCharacterEntries) m_entry = 1;
            if (pad->GetShot() == 0) {
                // Clears the first player's place before a new player is created in it.
                game->KillPlayer(0);
                m_scale = 0;
                const int32_t c = m_entry - 1;
                game->CreatePlayer(0, FactoryIndexOf(c, 0), CharacterIdOf(c, 0), c);
                // A character without a player class leaves nothing to pose: the choice
                // stays open.
                if (Player* p = game->GetPlayer1()) {
                    m_step = kPosing;
                    p->SetState(PlayerStatus::kReady, 0);
                    p->SetState(PlayerStatus::kFrozen, 0);
                    p->SetVisible(1);
                }
            } else {
                m_name = kCharacterEntryNames[m_entry];
            }
        } else if (Player* p = game->GetPlayer1()) {
            // On false the player has just been killed, so p must not reach ApplyPose or Print.
            if (!StepPose(*p, *pad)) return;
            ApplyPose(*p);
        } else {
            m_step = kChoosing; // the posed player went away
        }
    }
    Print(game->GetPlayer1());
    SendToChildren(EVENT_MAIN, arg);
}

bool RotateTest::StepPose(Player& player, const SPad& pad) {
    if (m_step == kPosing) {
        // This points at the player's own angles, so the changes below are kept there and
        // ApplyPose reads them back.
        float* angles = player.GetRotation();
        if (pad.GetUp() == 0) angles[0] += kTiltStep;
        if (pad.GetDown() == 0) angles[0] -= kTiltStep;
        if (pad.GetLeft() == 0) m_scale -= kScaleStep;
        // Three presses make 9828, and 9828 / 65536 is about 0.15, so ApplyPose scales by 1.15.
        if (pad.GetRight() == 0) m_scale += kScaleStep;
        if (pad.GetShot() == 0) {
            player.SetState(PlayerStatus::kInPlay, 0);
            m_step = kPosingInPlay;
        }
        // Tested after SHOT, so BOMB wins when both are pressed and its step replaces
        // kPosingInPlay.
        if (pad.GetBomb() == 0) {
            Game::Instance()->KillPlayer(0);
            m_step = kChoosing;
            return false;
        }
    } else if (pad.GetButtonC() == 0) {
        player.SetState(PlayerStatus::kHeld, 0);
        m_step = kPosing;
    }
    return true;
}

void RotateTest::ApplyPose(Player& player) const {
    SGpFrame* frame = player.GetFrame();
    if (!frame) return;
    const float* angles = player.GetRotation();
    const float s = 1.0f + static_cast<float>(m_scale) / 65536.0f;
    SMatrix& m = *frame->GetMatrix();
    // Starting again from the preset keeps the tilt and scale from piling up from one pass to the
    // next.
    m.LoadPreset(1);
    m.RotateX(angles[0]);
    m.RotateY(angles[1]);
    m.SetTranslation(0.0f, 0.0f, 0.0f);
    m.PreScale(s, s, s);
}

void RotateTest::Print(const Player* player) const {
    DebugString* debug = GetDebugString();
    // The name is red while choosing and yellow once a player is posed.
    debug->Print(-10, -210, m_name, 1.0f, m_step == kChoosing ? 0.0f : 1.0f, 0.0f, 1.0f);
    PrintDebugWhite(*debug, -210, -250, "PLAYER ROTATE TEST");
    PrintDebugWhite(*debug, -210, -210, "1P CHAR  ->");
    if (m_step != kChoosing && player) {
        char text[64];
        std::snprintf(text, sizeof text, "ROTATE ->%06.4f",
                      static_cast<double>(player->GetRotation()[0]));
        debug->Print(-210, -170, text, 1.0f, 1.0f, 0.0f, 1.0f);
        // The base scale is only printed, not applied by ApplyPose. Entry 1 after one RIGHT reads
        // 0.5000 + 0.0500.
        std::snprintf(text, sizeof text, "SCALE -> %05.4f + %06.4f",
                      static_cast<double>(kBaseScales[m_entry]),
                      static_cast<double>(m_scale) / 65536.0);
        debug->Print(-210, -130, text, 1.0f, 1.0f, 0.0f, 1.0f);
    }
    PrintDebugHelp(*debug, 200);
}

void RotateTest::HandleEnd(int32_t arg) {
    const SPad* pad = Game::GetPadRaw(0);
    if (pad && pad->GetStart() == 0) {
        Game* game = Game::Instance();
        // Runs in every step, even while choosing, when there may be no player.
        game->KillPlayer(0);
        Kill(0);
        game->PostRequest(kRequestTitle, kTitleDebugMenu, 0, 0, 0);
    }
    SendToChildren(EVENT_END, arg);
}
