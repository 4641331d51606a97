/*
 * Steps the bomb's show through numbered phases on a frame counter that Update raises by one per
 * call. Create clears the gather flag, starts the sounds and picks a voice pair; Update then
 * spawns streaks, raises the flag, and fires the disc, flash, wave, burst and closing model in
 * turn. The streaks, flash and wave join the conductor's own set, while the rest goes to EfxMan
 * and is skipped when there is none, without holding up the phases.
 */
#include "Game/Player/OspelTimeStop.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Player/OspelStopParts.h"
#include "Game/Player/POspel.h"
#include "Game/Player/PlayerVoices.h"
#include "Vrek/Graphic/SMathTurn.h"

namespace {
constexpr int32_t kStreakFrames = 50;

// The voice rule of her objects: skipped in a silent demo and while voices are off; one
// played "when free" waits for no other voice to be playing.
void PlayVoiceLine(int32_t voice, bool whenFree) {
    Game* game = Game::Instance();
    if (EffectsSilenced(*game) || !game->GetPlayState()->characterVoicesOn) return;
    if (whenFree && PlayerBase::IsVoicePlaying()) return;
    const GameSettings& s = *game->GetSettings();
    Seams<SoundCalls>().playVoice(voice, SeVolume16(s), SePan16(s));
}

void PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}
} // namespace

OspelTimeStop* OspelTimeStop::Create(ChildSet64* set, POspel* player) {
    auto* stop = new OspelTimeStop;
    stop->m_player = player;
    // Without a player the pointer keeps its default, the conductor's own flag. The flag is
    // cleared next because a finished time stop leaves it at 1, and new sparks would otherwise
    // gather at once.
    if (player) stop->m_gather = player->GetBombGatherFlag();
    *stop->m_gather = 0;
    OspelTimeStop* adopted = AdoptChild(set, stop);
    PlaySe(kSeBombStart);
    const int32_t choice = static_cast<int32_t>(2.0f * RandUnit());
    if (player) player->SetVoiceChoice(choice);
    PlayVoiceLine(choice == 0 ? 12 : 14, true);
    PlaySe(kSeTimeStopOpenTail);
    return adopted;
}

void OspelTimeStop::PlaceAtPlayer() {
    // Worked out afresh before each effect that uses it, since the player can move between the
    // disc and the closing model.
    const float* p = m_player ? m_player->GetPosition() : nullptr;
    m_placement.LoadPreset(1).SetTranslation(p ? p[0] : 0.0f, p ? p[1] : 0.0f, p ? p[2] : 0.0f);
}

void OspelTimeStop::Update() {
    ++m_counter;
    EfxMan* efx = EfxMan::Instance();
    const SVec4 white(1.0f, 1.0f, 1.0f, 1.0f), clear(0.0f, 0.0f, 0.0f, 0.0f);
    switch (m_phase) {
    case 0:
        // One streak per Update, the one that leaves the phase included: the counter runs from 1
        // to 51, which makes 51 streaks.
        OspelStopStreak::Create(GetOwnerSet(), m_player, m_gather);
        if (m_counter > kStreakFrames) m_phase = 1;
        break;
    case 1:
        if (m_counter > 90) m_phase = 2;
        break;
    case 2:
        *m_gather = 1;
        if (m_counter > 100) m_phase = 3;
        break;
    case 3:
        // This phase and phases 5 and 6 test no counter and move on at once, so each runs exactly
        // once.
        PlaceAtPlayer();
        if (efx)
            efx->SpawnDisc({.cell = 0,
                            .easing = kRingEaseInOut,
                            .transform = &m_placement,
                            .startRadius = 400.0f,
                            .endRadius = 1500.0f,
                            .centreColour = &white,
                            .edgeColour = &clear,
                            .life = 40,
                            .ownerId = POspel::kEffectOwner});
        m_phase = 4;
        break;
    case 4:
        if (m_counter > 110) m_phase = 5;
        break;
    case 5:
        OspelStopFlash::Create(GetOwnerSet(), m_player);
        m_phase = 6;
        break;
    case 6: {
        const float* p = m_player ? m_player->GetPosition() : nullptr;
        const SVec4 at(p ? p[0] : 0.0f, p ? p[1] : 0.0f, p ? p[2] : 0.0f, 1.0f);
        OspelStopWave::Create(GetOwnerSet(), at);
        // Burst reads three floats from this address, so x, y and z have to lie side by side in
        // SVec4.
        Burst(&at.x);
        m_phase = 7;
        break;
    }
    default: {
        const int32_t choice = m_player ? m_player->GetVoiceChoice() : 0;
        PlayVoiceLine(choice == 0 ? 13 : 15, false);
        PlaySe(kSeTimeStopClose);
        PlaceAtPlayer();
        const SVec4 from(0.0f, 0.0f, 0.0f, 0.0f), to(20.0f, 20.0f, 20.0f, 0.0f);
        if (efx)
            efx->SpawnModel({.priority = kPrioModelClear,
                             .easing = kEaseOut,
                             .model = MdlShockwaveA,
                             .image = ImgShockwaveA,
                             .startScale = &from,
                             .endScale = &to,
                             .startColour = &white,
                             .endColour = &clear,
                             .life = 180,
                             .placement = &m_placement,
                             .ownerId = POspel::kEffectOwner});
        delete this;
        return;
    }
    }
}

void OspelTimeStop::Burst(const float* at) {
    EfxMan* efx = EfxMan::Instance();
    const SVec4 position(at[0], at[1], at[2], 1.0f);
    const SVec4 drift(0.0f, 0.0f, 0.0f, 0.0f);
    // Each pass takes five random draws, 2560 in all, whatever becomes of the spawn. With all of
    // them at 0.5 the velocity is 11 units along half a turn, so (-11, 0, 1.5), and the colour
    // lasts 45 frames.
    for (int32_t i = 0; i < kBurstSprites; ++i) {
        const float s = 6.0f + 10.0f * RandUnit();
        const float a = RandUnit();
        const SVec4 velocity(CosTurn(a) * s, SinTurn(a) * s, 5.0f * RandUnit() - 1.0f, 1.0f);
        const float scale = 0.3f + 0.4f * RandUnit();
        const int32_t frames = 30 + static_cast<int32_t>(30.0f * RandUnit());
        const bool even = i % 2 == 0;
        // Even sprites are larger, spinning flares and odd ones plain dots: a scale of 0.5 becomes
        // 0.8 for a flare and stays 0.5 for a dot.
        const float k = even ? scale + 0.3f : scale;
        // A full pool skips the spawn; the draws above are made all the same.
        if (efx)
            efx->SpawnSprite({.priority = kPrioNearAdd,
                              .position = &position,
                              .frames = even ? EfxFlareSeq : EfxDotSeq,
                              .colourFrames = frames,
                              .fadeFrames = 90,
                              .scaleX = k,
                              .scaleY = k,
                              .drift = &drift,
                              .velocity = &velocity,
                              .damping = 0.97f,
                              .spin = even ? 0.01f : 0.0f,
                              .ownerId = POspel::kEffectOwner});
    }
}
