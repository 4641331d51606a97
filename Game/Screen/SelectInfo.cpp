/*
 * Runs one side's selection as a state machine that HandleMain steps once a call. The normal path
 * is wait, character, confirmed, variant, decided; bomb leads from the variant back to the
 * character, and a join event interrupts the path with a slide and then resumes the saved state.
 * Cursor, variant and decision are changed through the parent CharSelect, while state, counter and
 * flash belong to the panel. The flash runs beside the states and also gates the step from
 * character to variant.
 */
#include "Game/Screen/SelectInfo.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Screen/FrontEndSelect.h"
#include "Game/Screen/SelectPads.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Graphic/CopyStatePacket.h"

namespace {

constexpr int32_t kTabCell = 22;

} // namespace

void CharSelect::SelectInfo::HandleInit(int32_t arg) {
    SetName("CharSelect::SelectInfo");
    m_state = kWait;
    m_counter = 0;
    m_choice = 0;
    // Only bit 0 is the side: an argument of 3 is side 1 starting alone.
    m_side = arg & 1;
    SetResult(0);
}

CharSelect* CharSelect::SelectInfo::Selection() const {
    return dynamic_cast<CharSelect*>(GetParent());
}

void CharSelect::SelectInfo::Choose(Game& game, CharSelect& select) {
    const SPad* pad = game.GetPad(m_side);
    if (PadPressed(pad, &SPad::GetBomb)) {
        select.RequestCancel();
        return;
    }
    if (PadPressed(pad, &SPad::GetShot)) {
        PlayGameSe(game, kSeConfirm);
        m_state = kCharacterConfirmed;
        const int32_t slot = select.GetCursor(m_side);
        m_flash.Start(&CharSelectCells[CharSelectSlotCell[slot]], &CharSelectTilePos[slot],
                      kFlashFrames, nullptr);
        select.SetBlink(m_side, false);
        return;
    }
    // Every direction sounds, also one the cursor rules refuse.
    if (PadPressed(pad, &SPad::GetLeft))
        PlayGameSe(game, kSeMove), select.MoveHorizontal(m_side, -1);
    // The directions are separate tests, so left and up pressed in one frame both move the cursor.
    if (PadPressed(pad, &SPad::GetRight))
        PlayGameSe(game, kSeMove), select.MoveHorizontal(m_side, 1);
    if (PadPressed(pad, &SPad::GetUp)) PlayGameSe(game, kSeMove), select.MoveUp(m_side);
    if (PadPressed(pad, &SPad::GetDown)) PlayGameSe(game, kSeMove), select.MoveDown(m_side);
}

void CharSelect::SelectInfo::ChooseVariant(Game& game, CharSelect& select) {
    const SPad* pad = game.GetPad(m_side);
    if (PadPressed(pad, &SPad::GetShot)) {
        // Deciding comes before the count is read below, so that the count already includes this
        // panel.
        select.Decide(m_side);
        const SVec2* tabs = m_side == 0 ? CharSelectTabPos1P : CharSelectTabPos2P;
        m_flash.Start(&CharSelectCells[kTabCell + m_choice], &tabs[m_choice], kFlashFrames,
                      select.GetPanelOffset(m_side));
        // The last one to decide hears the selection's sound instead.
        if (select.GetDecidedCount() != select.PanelCount()) PlayGameSe(game, kSeConfirm);
        m_state = kDecided;
    } else if (PadPressed(pad, &SPad::GetBomb)) {
        PlayGameSe(game, kSeCancel);
        select.SetVariant(m_side, -1);
        select.SetBlink(m_side, true);
        m_state = kCharacter;
    } else {
        if (PadPressed(pad, &SPad::GetLeft)) {
            PlayGameSe(game, kSeMove);
            select.SetVariant(m_side, 0);
            m_choice = 0;
        }
        if (PadPressed(pad, &SPad::GetRight)) {
            PlayGameSe(game, kSeMove);
            select.SetVariant(m_side, 1);
            m_choice = 1;
        }
    }
}

void CharSelect::SelectInfo::Slide(CharSelect& select) {
    ++m_counter;
    // The counter is raised first, so t runs from 1 / kJoinFrames to exactly 1 and the last step
    // brings the panel to offset 0.
    const float t = float(m_counter) / float(CharSelect::kJoinFrames);
    const float from = m_side == 0 ? CharSelect::kAloneShift : -CharSelect::kAloneShift;
    m_slideOffset = SVec2(EaseOutSine(from, 0.0f, t), 0.0f);
    select.SetPanelOffset(m_side, &m_slideOffset);
    if (m_counter < CharSelect::kJoinFrames) return;
    // HandleUser saved this state when the join came. The counter restarts, so a panel interrupted
    // on wait frame 15 waits its full time again.
    m_state = m_savedState;
    m_counter = 0;
    select.AddJoinPanel();
}

void CharSelect::SelectInfo::HandleMain(int32_t) {
    Game* game = Game::Instance();
    CharSelect* select = Selection();
    if (select) {
        switch (m_state) {
        case kWait:
            // The counter is compared before it is raised, so the 21st call, which sees 20, leaves
            // the wait; input is read from the call after.
            if (m_counter++ >= kWaitFrames) {
                m_state = kCharacter;
                m_counter = 0;
            }
            break;
        case kCharacter:
            Choose(*game, *select);
            break;
        case kCharacterConfirmed:
            // The flash over the chosen tile must finish first; until then no input is read.
            if (!m_flash.IsDone()) break;
            m_state = kVariant;
            m_counter = 0;
            m_choice = 0;
            select->SetVariant(m_side, 0);
            break;
        case kVariant:
            ChooseVariant(*game, *select);
            break;
        case kSliding:
            Slide(*select);
            break;
        default: // decided and frozen panels take no input
            break;
        }
    }
    // This stands outside the switch, so a flash plays on while the panel is decided, frozen or
    // sliding.
    m_flash.Update();
}

void CharSelect::SelectInfo::HandleUser(int32_t event, SEventArg) {
    switch (event) {
    case CharSelect::kEventJoin:
        m_counter = 0;
        m_savedState = m_state;
        m_state = kSliding;
        break;
    case 9:
        m_counter = 0;
        m_state = kFrozen;
        break;
    case 10:
    case CharSelect::kEventFreeze:
        m_state = kFrozen;
        break;
    default:
        break;
    }
}

void CharSelect::SelectInfo::HandleDraw(int32_t) {
    Game* game = Game::Instance();
    const auto* blend =
        dynamic_cast<const SGpObj_Blend*>(game->GetDrawState(kPrioScreen)->GetPacket(kGpSlotBlend));
    // Copies the blend state now set for this priority, because the additive one queued next would
    // otherwise also apply to whatever is queued there later.
    if (blend) CopyStatePacket(&m_blendRestore, blend);
    m_blendOn.SetMode(kGpBlendAdditive);
    m_blendOn.EntryPrio(kPrioScreen);
    m_flash.Draw(kPrioScreen);
    // Without a blend state of its own the priority goes back to plain alpha blending.
    if (!blend) m_blendRestore.SetMode(kGpBlendAlpha);
    m_blendRestore.EntryPrio(kPrioScreen);
}
