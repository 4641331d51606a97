/*
 * Runs the blast that ends the mid-boss fight as a chain of timed states: charge, hold, collapse,
 * flash, blast and a closing pause. Start stores the position and arms the chain; each Update then
 * hands the current step to one state's method, which moves the shapes, spawns sprites and either
 * raises m_step or enters the next state at step 0. Because a state leaves only after its last
 * step has run, it lasts one update more than its step constant. The owner is told twice, by
 * GoExit after the charge and by GoFinish after the pause. A matrix owned here is lent to the
 * effect manager during the first three states and has to be withdrawn before this object goes.
 */
#include "Game/Boss/Boss11Finale.h"

#include "Game/Boss/BossBase.h"
#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/ShellLinks.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Toolkit/Easing.h"
#include "Sound/BgmMan.h"
#include "Vrek/Graphic/SGpShape.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <new>

namespace {

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The stage's own counter, not m_step: the ring's spin and the rhythm of the motes follow it, so
// neither restarts when a state changes.
int32_t StageFrame() {
    Game* game = Game::Instance();
    return game->GetPlayState()->stageFrame;
}

void SetFrameWait(float wait) {
    Links<ShellLinks>().setFrameWait(wait);
}

// One quad of half size (w, h), white, its texture's whole picture.
void BuildQuad(SGpObj_PrimDTQuadV& quad, float w, float h) {
    quad.Alloc(1);
    // Corners run left to right, then top to bottom, and the texture coordinates use the same
    // order; changing one array without the others twists or mirrors the picture.
    const float xs[4] = {-w, w, -w, w}, ys[4] = {-h, -h, h, h};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    quad.SetCursor(0, 0);
    for (int32_t v = 0; v < 4; ++v) {
        quad.SetPosition(xs[v], ys[v], 0.0f);
        quad.SetTexCoord(us[v], vs[v]);
        quad.SetColor(kWhite[0], kWhite[1], kWhite[2], kWhite[3]);
        quad.NextVertex();
    }
    quad.SetDrawCount(1);
}

// Rewrites only the colours of the four vertices, so BuildQuad has to have allocated them first.
void PaintQuad(SGpObj_PrimDTQuadV& quad, float opacity) {
    quad.SetCursor(0, 0);
    for (int32_t v = 0; v < 4; ++v) {
        quad.SetColor(1.0f, 1.0f, 1.0f, opacity);
        quad.NextVertex();
    }
}

// The texture goes first: a node draws its attachments in order.
void AttachTexture(SGpFrame& node, SRsc* image) {
    // The cast gives null for a null resource as well as for one that is no image; the node then
    // gets no texture, but the caller still attaches its quad.
    auto* images = dynamic_cast<SRsc_Image*>(image);
    if (SGpObj* texture = images ? images->GetTexture(0) : nullptr) node.Attach(texture);
}

} // namespace

Boss11Finale::Boss11Finale() = default;

Boss11Finale::~Boss11Finale() {
    // A finale deleted without its disposal must not leave its packet with the manager.
    ClearRingTransform();
}

void Boss11Finale::HandleInit(int32_t) {
    Init();
    // The bolt array is allocated with nothrow, so a failed allocation shows up as a null pointer
    // here and becomes result -1.
    SetResult(m_bolts ? 0 : -1);
}

void Boss11Finale::HandleMain(int32_t) {
    Update();
}

void Boss11Finale::HandleDraw(int32_t) {
    Draw();
}

void Boss11Finale::Init() {
    m_bolts.reset(new (std::nothrow) NoiseBolt[kBolts]);
    m_posRef = &m_pos;
    BuildQuad(m_flareQuad, 32.0f, 32.0f);
    AttachTexture(m_flareNode, ImgEff00);
    m_flareNode.Attach(&m_flareQuad);
    m_flareShown = 0;
    BuildQuad(m_flashQuad, 64.0f, 16.0f);
    AttachTexture(m_flashNode, ImgEff02);
    m_flashNode.Attach(&m_flashQuad);
    m_flashShown = 0;
    m_frameCount = m_step = m_state = 0;
    m_boltsShown = m_glowShown = 0;
    m_shockScale = 0.0f;
    const SVec4 white(1, 1, 1, 1), clear(0, 0, 0, 0);
    SGpShape(&m_shockRing.GetPrim()).BuildRing(100.0f, 300.0f, 0.0f, 0.0f, &white, &clear, 24);
    for (float& a : m_boltAngle)
        a = 0.0f;
    // The parent has to be set before Init. If it is no BossBase the pointer is null, and the
    // chain still runs but skips GoExit and GoFinish.
    m_owner = dynamic_cast<BossBase*>(GetParent());
}

// Copies the position, so the finale stays where it began even if the caller's vector changes
// later. Nothing is shown or played yet: that happens in the next Update, when Charge sees step 0.
void Boss11Finale::Start(const SVec4& at) {
    m_state = kCharge;
    m_frameCount = 0;
    m_step = 0;
    m_shockScale = 0.0f;
    m_pos = at;
}

void Boss11Finale::HandleDispose(int32_t) {
    // Sounds 99 and 100 may still be playing until the collapse; the stop of one that has
    // ended does nothing.
    if (m_state >= kCharge && m_state <= kCollapse) {
        Seams<SoundCalls>().stopSe(kSeMidBossCharge, 1);
        Seams<SoundCalls>().stopSe(kSeMidBossBolts, 1);
    }
    // The manager holds the address of a member of this object, so it is withdrawn whatever state
    // the finale was in.
    ClearRingTransform();
    m_flareShown = m_flashShown = m_glowShown = m_boltsShown = 0;
    m_shockScale = 0.0f;
    m_state = kIdle;
    m_bolts.reset();
    // Disposal in the middle of the blast would otherwise leave its last frame wait in force.
    SetFrameWait(0.0f);
}

void Boss11Finale::ClearRingTransform() {
    EfxMan* efx = GetEfxMan();
    // Clears the slot only while it still points at this object's matrix, so a drawable set by
    // someone else survives. This also makes repeated calls harmless: the collapse, the disposal
    // and the destructor each make one.
    if (efx->GetOverlayDrawable() == &m_spin) efx->SetOverlayDrawable(nullptr);
}

void Boss11Finale::PlaySe(int32_t voice, bool silentInStoppedTime) const {
    Game* game = Game::Instance();
    if (EffectsSilenced(*game)) return;
    const GameSettings& s = *game->GetSettings();
    // With the flag set, stopped time does not skip the call but plays the voice at volume 0. The
    // charge and bolt sounds ask for this; the collapse and the blast are heard even then.
    const int32_t volume = silentInStoppedTime && game->IsTimeStopped() ? 0 : SeVolume16(s);
    Seams<SoundCalls>().playSe(voice, volume, SePan16(s));
}

// --- The states.

void Boss11Finale::Update() {
    // Taken before the switch, because the state methods write m_step while still working with the
    // step they were given.
    const int32_t s = m_step;
    switch (m_state) {
    case kCharge:
        Charge(s);
        break;
    case kHold:
        Hold(s);
        break;
    case kCollapse:
        Collapse(s);
        break;
    case kFlash:
        Flash(s);
        break;
    case kBlast:
        Blast(s);
        break;
    case kEndPause:
        EndPause(s);
        break;
    default:
        return;
    }
    // Tests the state after the method has run, so the update that leaves the collapse no longer
    // touches the matrix. It is rebuilt from the preset each time, making the angle absolute: 3
    // degrees per stage frame, a full turn in 120. The translation is set last so that the
    // rotation does not move it.
    if (m_state >= kCharge && m_state <= kCollapse) {
        SMatrix* m = m_spin.GetMatrix();
        m->LoadPreset(1);
        m->RotateY(static_cast<float>(StageFrame()) * 3.0f / 360.0f);
        m->SetTranslation(m_pos.x, m_pos.y, m_pos.z);
    }
    // Counts on across the states, while m_step restarts in each.
    if (m_state >= kCharge && m_state <= kEndPause) ++m_frameCount;
}

void Boss11Finale::Charge(int32_t s) {
    if (s == 0) {
        m_flareShown = 1;
        m_glowShown = 1;
        PaintQuad(m_flareQuad, 1.0f);
        BuildGlow(1.0f);
        m_spin.GetMatrix()->LoadPreset(1);
        GetEfxMan()->SetOverlayDrawable(&m_spin);
        PlaySe(kSeMidBossCharge, true);
    }
    const float t = static_cast<float>(s) / static_cast<float>(kChargeSteps);
    // The flare grows linearly from 0 to 8 and the glow eases from 0 to 1; both reach their ends
    // exactly, as the last step gives t = 1.
    const float f = Lerp(0.0f, 8.0f, t);
    m_flareScale.Set(f, f, 1.0f, m_flareScale.w);
    m_glowScale = EaseInSine(0.0f, 1.0f, t);
    if (s >= 45) {
        // Sets up the bolts once: an eighth of a turn apart (bolt 2 starts near 90 degrees) with
        // random jitter, speed and change counter, so they do not move in unison. The charge has
        // to last at least this long, since Hold updates the bolts without setting them up.
        if (s == 45) {
            for (int32_t i = 0; i < kBolts; ++i) {
                m_boltAngle[i] = static_cast<float>(i) * 0.125f + RandSigned() * 25.0f / 360.0f;
                m_boltSpeed[i] = RandSigned() * 2.5f / 360.0f;
                m_boltChange[i] = static_cast<int32_t>(RandUnit() * 60.0f);
            }
            PlaySe(kSeMidBossBolts, true);
        }
        UpdateBolts(1.0f);
        m_boltsShown = 1;
    }
    // Motes come on every third stage frame and stop for the last fifth of the charge.
    if (StageFrame() % 3 == 0 && t < 0.8f) SpawnMotes(t);
    if (s < kChargeSteps) {
        m_step = s + 1;
        return;
    }
    m_state = kHold;
    m_step = 0;
    // The owner starts its exit here while the finale plays on; GoFinish follows only after the
    // closing pause.
    if (m_owner) m_owner->GoExit();
    for (int32_t& c : m_boltChange)
        c = static_cast<int32_t>(RandUnit() * 60.0f);
    // Only the charge sound ends here; the bolts' sound runs on until step 15 of the collapse.
    Seams<SoundCalls>().stopSe(kSeMidBossCharge, 1);
}

void Boss11Finale::SpawnMotes(float t) {
    EfxMan* efx = GetEfxMan();
    const float r = RandUnit();
    // Truncated, so t = 0.5 gives 4.5 and thus 4 motes. As the caller stops at t = 0.8, the count
    // peaks at 6, not 8.
    const int32_t n = static_cast<int32_t>(Lerp(1.0f, 8.0f, t));
    const SVec4 white(1, 1, 1, 1);
    for (int32_t i = 0; i < n; ++i) {
        float radius = Lerp(200.0f, 450.0f, t);
        radius = radius + RandSigned() * radius;
        const float a = static_cast<float>(i) * 0.1f + r + RandSigned() * 20.0f / 360.0f;
        const float b = RandUnit();
        // Angles a and b make one direction in space. Both offsets use it, at the random radius
        // and at 30, so each mote runs along a straight line through the anchor instead of
        // curving.
        const float ca = CosTurn(a), sa = SinTurn(a), cb = CosTurn(b), sb = SinTurn(b);
        const SVec4 from(ca * sb * radius, sa * sb * radius, cb * radius, 0.0f);
        const SVec4 to(ca * sb * 30.0f, sa * sb * 30.0f, cb * 30.0f, 0.0f);
        const int32_t life = static_cast<int32_t>(Lerp(30.0f, 60.0f, t));
        const float scale = 0.2f + 0.5f * RandUnit();
        efx->SpawnTweenSprite({.mode = 2,
                               .priority = kPrioNearGlow2,
                               .anchor = m_posRef,
                               .startOffset = &from,
                               .endOffset = &to,
                               .startColour = &white,
                               .endColour = &white,
                               .life = life,
                               .cell = &Eff00Cell,
                               .startScale = 0.0f,
                               .endScale = scale});
    }
}

void Boss11Finale::Hold(int32_t s) {
    UpdateBolts(1.0f);
    if (s < kHoldSteps) {
        m_step = s + 1;
        return;
    }
    m_state = kCollapse;
    m_step = 0;
}

void Boss11Finale::Collapse(int32_t s) {
    if (s == 0) {
        m_shockScale = 7.0f;
        PlaySe(kSeMidBossCollapse, false);
    }
    if (s <= 15) {
        const float u = static_cast<float>(s) / 15.0f;
        // The flare jumps from the charge's 8 to 10, then shrinks to 1 while the glow falls to
        // 0.1. Flash starts from these same two values, so change them together. The collapse has
        // to last at least 15 steps, or the bolts are never hidden here.
        const float f = EaseInSine(10.0f, 1.0f, u);
        m_flareScale.Set(f, f, 1.0f, m_flareScale.w);
        m_glowScale = EaseInSine(1.0f, 0.1f, u);
        if (s < 15) UpdateBolts(Lerp(1.0f, 0.0f, u));
        if (s == 15) {
            m_boltsShown = 0;
            Seams<SoundCalls>().stopSe(kSeMidBossBolts, 1);
        }
    }
    if (s <= 14) m_shockScale = EaseOutSine(7.0f, 0.0f, static_cast<float>(s) / 14.0f);
    if (s < kCollapseSteps) {
        m_step = s + 1;
        return;
    }
    m_state = kFlash;
    m_step = 0;
    // Update stops refreshing the matrix once this state ends, so it is withdrawn now.
    ClearRingTransform();
    GetBgmMan()->FadeOut(kMusicChannel, 60, -10000);
}

void Boss11Finale::Flash(int32_t s) {
    // Not clamped: past s = 6 the flare's scale follows the cosine below zero and back,
    // while its quad is already transparent.
    const float f = EaseInSine(1.0f, 0.0f, static_cast<float>(s) / 6.0f);
    m_flareScale.x = f;
    m_flareScale.y = f;
    if (s <= 10) {
        // Cross-fades the flare into the flash: step 3 gives each half opacity, and from step 6
        // the flare is gone.
        const float k = Lerp(0.0f, 1.0f, static_cast<float>(s) / 6.0f);
        PaintQuad(m_flareQuad, 1.0f - k);
        PaintQuad(m_flashQuad, k);
    }
    const float g = EaseInSine(1.0f, 15.0f, static_cast<float>(s) / 50.0f);
    m_flashScale.Set(g, g, 1.0f, m_flashScale.w);
    m_flashShown = 1;
    m_glowScale = EaseInSine(0.1f, 3.0f, static_cast<float>(s) / 50.0f);
    if (s == 20) {
        SMatrix at = SMatrix::FromPreset(1);
        at.SetTranslation(m_pos.x, m_pos.y, 0.0f);
        const SVec4 centre(1, 1, 1, 1), edge(1, 1, 1, 0);
        GetEfxMan()->SpawnDisc({.cell = 0,
                                .easing = kRingEaseInOut,
                                .transform = &at,
                                .endRadius = 3000.0f,
                                .centreColour = &centre,
                                .edgeColour = &edge,
                                .life = 50});
    }
    if (s < kFlashSteps) {
        m_step = s + 1;
        return;
    }
    m_flashShown = 0;
    m_state = kBlast;
    m_step = 0;
    PlaySe(kSeMidBossFinaleBlast, false);
    VibratePads(*Game::Instance(), 2, 130);
}

void Boss11Finale::Blast(int32_t s) {
    Game* game = Game::Instance();
    // The fade is held at 2 for steps 4 to 12, then brought down to 1 by step 21; step 17 gives
    // 1.5.
    if (s >= 4 && s <= 12) game->Fade(0, 2.0f, 0);
    if (s >= 13 && s <= 21) game->Fade(0, Lerp(2.0f, 1.0f, static_cast<float>(s - 13) / 8.0f), 0);
    if (s >= 4 && s <= 80) SpawnBurst(s);
    if (s > 80) BuildGlow(Lerp(1.0f, 0.0f, static_cast<float>(s - 80) / 100.0f));
    if (s < 12)
        SetFrameWait(0.0f);
    else
        SetFrameWait(EaseOutSine(4.0f, 0.0f, std::min(static_cast<float>(s - 12) / 120.0f, 1.0f)));
    if (s < kBlastSteps) {
        m_step = s + 1;
        return;
    }
    SetFrameWait(0.0f);
    m_state = kEndPause;
    m_step = 0;
}

void Boss11Finale::SpawnBurst(int32_t s) {
    EfxMan* efx = GetEfxMan();
    // Drawn before the early return, so the random sequence advances even on steps that spawn
    // nothing; moving it would shift all later draws.
    const float r = RandUnit();
    const float k = static_cast<float>(s) / 80.0f;
    // n is the gap between bursts, growing from 2 steps to 4, and m the sprites per burst, falling
    // from 12 to 8, both rounded. At step 40 they are 3 and 10, and as 40 is no multiple of 3
    // nothing spawns. The test for n <= 0 guards the remainder against division by zero.
    const int32_t n = static_cast<int32_t>(EaseInOutSine(2.0f, 4.0f, k) + 0.5f);
    const int32_t m = static_cast<int32_t>(EaseInOutSine(12.0f, 8.0f, k) + 0.5f);
    if (n <= 0 || s % n != 0) return;
    for (int32_t i = 0; i < m; ++i) {
        // Sprites leave a quarter turn apart, so with 12 of them each direction is used three
        // times and only the jitter separates them.
        const float a = static_cast<float>(i) * 0.25f + r + RandSigned() * 40.0f / 360.0f;
        const float c = CosTurn(a), d = SinTurn(a);
        float speed;
        if (s <= 60)
            speed = Lerp(13.0f, 3.0f, static_cast<float>(s - 4) / 60.0f) + RandUnit();
        else
            speed = 3.0f + RandUnit();
        const SVec4 motion(c * speed, d * speed, 0.0f, 0.0f);
        const float e = 10.0f * RandUnit();
        const SVec4 p(m_pos.x + e * c, m_pos.y + e * d, 0.0f, 0.0f);
        const float o = s <= 60 ? 0.8f : Lerp(0.8f, 0.2f, static_cast<float>(s - 60) / 20.0f);
        const SVec4 fire(1, 1, 1, o);
        const float rotation = RandUnit();
        efx->SpawnSprite({.priority = kPrioFieldBlend,
                          .position = &p,
                          .frames = ExplosionSeqE02,
                          .startColour = &fire,
                          .endColour = &fire,
                          .rotation = rotation,
                          .scaleX = 6.0f,
                          .scaleY = 6.0f,
                          .drift = &motion});
        // Debris flies only up to step 15, four pieces for each fire sprite: a burst of 12 adds
        // 48.
        if (s > 15) continue;
        for (int32_t j = 0; j < 4; ++j) {
            // Two separate statements fix which draw becomes x and which y; as arguments of one
            // constructor call their order would be unspecified.
            const float qx = p.x + 60.0f * RandSigned();
            const float qy = p.y + 60.0f * RandSigned();
            const SVec4 q(qx, qy, 0.0f, 0.0f);
            const float v = 3.5f + 7.0f * RandUnit();
            (void)RandUnit(); // drawn and not used, as the sequence demands
            const SVec4 velocity(c * v, d * v, 12.0f * RandSigned(), 0.0f);
            const float g = 0.1f + 0.65f * RandUnit();
            const float turn = RandUnit();
            const int32_t colourFrames = 30 + static_cast<int32_t>(45.0f * RandUnit());
            const SVec4 from(1, 1, 1, 0.653f), to(0.75f, 0.75f, 0.75f, 0.653f);
            efx->SpawnSprite({.priority = kPrioNear,
                              .position = &q,
                              .frames = PieceSeq,
                              .startColour = &from,
                              .endColour = &to,
                              .colourFrames = colourFrames,
                              .fadeFrames = 30,
                              .rotation = turn,
                              .scaleX = g,
                              .scaleY = g,
                              .velocity = &velocity,
                              .damping = 1.0f});
        }
    }
}

void Boss11Finale::EndPause(int32_t s) {
    if (s < kEndSteps) {
        m_step = s + 1;
        return;
    }
    if (m_owner) m_owner->GoFinish();
    // Forgotten once told, and the done state makes Update return at once, so GoFinish is not
    // repeated.
    m_owner = nullptr;
    m_state = kDone;
}

void Boss11Finale::BuildGlow(float opacity) {
    const SVec4 centre(1, 1, 1, opacity), clear(0, 0, 0, 0);
    // An inner radius of 0 turns the ring into a full disc that fades out towards its rim. Opacity
    // lives in the vertex colours, so changing it means rebuilding the shape, whereas size is
    // handled by m_glowScale.
    SGpShape(&m_glowDisc.GetPrim()).BuildRing(0.0f, 300.0f, 0.0f, 0.0f, &centre, &clear, 64);
}
