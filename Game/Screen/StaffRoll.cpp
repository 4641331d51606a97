/*
 * Plays the credits as a chain of states timed by m_counter, which is set back at each change of
 * state. HandleMain waits for the loads, then runs one StepState a call and afterwards updates
 * credits, particles and the big light, so the states mostly start and redirect them. Rows below
 * kStaffRollClosingCredit are spawned by a timer in UpdateCredits, the closing row by the light
 * state. The same things are released in HandleKill and in the destructor, so either can find them
 * already gone.
 */
#include "Game/Screen/StaffRoll.h"

#include "Game/Core/CoreResidents.h"
#include "Game/Core/Game.h"
#include "Game/Player/ParticleList.h"
#include "Game/Screen/ScreenImage.h"
#include "Game/Toolkit/Easing.h"
#include "Sound/BgmMan.h"
#include "Vrek/Resource/Win/SRsc_Image_Ex.h"

#include <algorithm>

namespace {

// Held frames at which shot adds one more credit update: after 250 frames it has passed 0, 120 and
// 240, so the credits get four updates a frame instead of one.
constexpr int32_t kFastThresholds[4] = {0, 120, 240, 360};
constexpr int32_t kFadeIn = 30, kBrakeFrames = 30, kEdgeFrames = 120, kFlashAt = 150;
constexpr int32_t kFlashFrames = 24, kLightAt = 60, kFadeBack = 180;
constexpr int32_t kLightWait = 180, kLightLeaves = 300, kClosingFrames = 270, kEndFrames = 30;
constexpr float kLightTopSpeed = -8.0f, kLightApproach = 60.0f;

bool Pressed(int32_t counter) {
    return counter == 0;
}

void PutVertex(SGpObj_PrimDQuadV& quad, float x, float y, const SVec4& c) {
    quad.SetPosition(x, y, 0.0f);
    quad.SetColorV(&c);
    quad.NextVertex();
}

} // namespace

void BuildStaffRollBackground(SGpObj_PrimDQuadV& quad) {
    if (quad.Alloc(1) != 0) return;
    const SVec4 top(0.0f, 0.0f, 0.0f, 1.0f), bottom(0.0625f, 0.25f, 0.5f, 1.0f);
    quad.SetCursor(0, 0);
    PutVertex(quad, ScreenLeft(), ScreenTop(), top);
    PutVertex(quad, ScreenRight(), ScreenTop(), top);
    PutVertex(quad, ScreenLeft(), ScreenBottom(), bottom);
    PutVertex(quad, ScreenRight(), ScreenBottom(), bottom);
}

StaffRoll::~StaffRoll() {
    // The light is a sprite from m_particles, so it goes while that member still exists.
    ReleaseLight();
    m_particles.Clear();
    ClearCredits();
}

void StaffRoll::BuildBackground() {
    BuildStaffRollBackground(m_background);
}

void StaffRoll::HandleInit(int32_t) {
    BuildBackground();
    LoadScreenList(1, StaffRollRscList);
    m_state = kLoading;
    m_counter = 0;
    m_creditPool.Resize(kCreditCapacity);
    m_nextCredit = 0;
    m_creditTimer = 0;
    m_light = nullptr;
    SetResult(0);
}

void StaffRoll::HandleKill(int32_t arg) {
    m_particles.Clear();
    ClearCredits();
    ReleaseLight();
    GetBgmMan()->Stop(kMusicChannel);
    SProc::HandleKill(arg);
}

void StaffRoll::ReleaseLight() {
    delete m_light;
    m_light = nullptr;
}

void StaffRoll::HandleMain(int32_t) {
    Game* game = Game::Instance();
    if (m_state == kLoading) {
        if (!ScreenLoadsDone()) return;
        game->Fade(0, 1.0f, kFadeIn);
        ParseAnimation(m_smallAnim, StaffRollParticleSmall);
        ParseAnimation(m_lightAnim, StaffRollParticleBig);
        m_particles.Setup(&m_smallAnim, StaffRollParticleTex);
        m_state = kRoll;
    } else {
        StepState();
    }
    // Killed at the end of state 7: KILL has cleared everything.
    if (GetState() >= STATE_KILLED) return;
    // This also runs in the call that ends loading. With the timer at 0 the first credit therefore
    // spawns there, before StepRoll has started the music.
    if (m_state > kLoading) UpdateCredits();
    m_particles.Update();
    UpdateLight();
    // START is ignored once the end has begun, since setting the counter back would start its fade
    // again.
    if (m_state == kEnd) return;
    for (int32_t i = 0; i < 2; ++i) {
        const SPad* pad = Game::GetPadRaw(i);
        if (pad && Pressed(pad->GetStart())) {
            m_state = kEnd;
            m_counter = 0;
            break;
        }
    }
}

void StaffRoll::StepRoll() {
    if (m_counter == 0) {
        BgmMan* bgm = GetBgmMan();
        bgm->Stop(kMusicChannel);
        bgm->OpenTrack(kMusicChannel, kMusicTrack, 0);
        bgm->Play(kMusicChannel, bgm->GetTrackVolume(kMusicTrack), 0);
    }
    ++m_counter;
    // The first light is certain; after it the chance grows, with t at 0.5 on frame 4583 and at 1
    // from 4763 on.
    if (m_counter == kFirstLight) {
        m_particles.SpawnRising(1.0f);
    } else if (m_counter > kFirstLight) {
        const float t = std::min(float(m_counter - kFirstLight) / float(kLightRamp), 1.0f);
        m_particles.SpawnRising(EaseInSine(1.0f / 120.0f, 1.0f / 12.0f, t));
    }
    for (int32_t threshold : kFastThresholds) {
        bool held = false;
        for (int32_t i = 0; i < 2; ++i)
            if (const SPad* pad = Game::GetPadRaw(i); pad && pad->GetShot() >= threshold)
                held = true;
        if (held) UpdateCredits();
    }
    // The closing credit plays no part here: the roll ends when the earlier rows have all been
    // tried and no live credit is left.
    if (m_nextCredit >= kStaffRollClosingCredit && m_credits.Count() == 0) {
        m_particles.Brake();
        m_state = kBrake;
        m_counter = 0;
    }
}

void StaffRoll::StepState() {
    Game* game = Game::Instance();
    switch (m_state) {
    case kRoll:
        StepRoll();
        break;
    case kBrake:
        if (++m_counter > kBrakeFrames) {
            m_particles.Gather();
            m_state = kGather;
            m_counter = 0;
        }
        break;
    case kGather:
        ++m_counter;
        if (m_counter < kEdgeFrames) m_particles.SpawnEdge(1.0f);
        if (m_counter == kFlashAt) {
            game->Fade(0, 2.0f, kFlashFrames);
            m_state = kFlash;
            m_counter = 1;
        }
        break;
    case kFlash:
        // Count 60 lies well past the 24 frames of the flash fade, so the small lights are swapped
        // for the big one behind it.
        if (++m_counter == kLightAt) {
            m_particles.Clear();
            CreateLight();
            game->Fade(0, 1.0f, kFadeBack);
            m_lightSpeed = 0.0f;
            m_state = kLight;
            m_counter = 0;
        }
        break;
    case kLight:
        ++m_counter;
        // Each step closes 1/60 of the gap to the top speed: 0 becomes about -0.133, then -0.264,
        // so the light starts gently and approaches -8 without a jump.
        if (m_counter > kLightWait)
            m_lightSpeed += (kLightTopSpeed - m_lightSpeed) / kLightApproach;
        if (m_light) m_light->position.y += m_lightSpeed;
        if (m_counter > kLightLeaves) {
            m_state = kClosing;
            m_counter = 0;
            SpawnCredit(kStaffRollClosingCredit);
        }
        break;
    case kClosing:
        if (++m_counter == kClosingFrames) {
            m_state = kEnd;
            m_counter = 0;
        }
        break;
    case kEnd:
        if (m_counter == 0) game->Fade(0, 0.0f, kEndFrames);
        if (++m_counter == kEndFrames) {
            Kill(0);
            game->PostRequest(kRequestEmpty, 0, 0, 0, 0);
            game->PostRequest(kRequestEmpty, 0, 0, 0, 0);
            game->PostRequest(kRequestGameEnd, kGameEndResultHeld, 0, 0, 0);
        }
        break;
    default:
        break;
    }
}

void StaffRoll::UpdateCredits() {
    // The timer must fall below 0, so a delay of 10 spawns the row on the 11th update after the
    // previous one. Extra updates from held shot shorten this wait too.
    if (--m_creditTimer < 0 && m_nextCredit < kStaffRollClosingCredit) {
        SpawnCredit(m_nextCredit);
        // The row advances even if its spawn failed, so one bad credit does not stop the roll.
        if (++m_nextCredit < kStaffRollClosingCredit)
            m_creditTimer = StaffRollCredits[m_nextCredit].delay;
    }
    m_credits.ForEach([](StaffRollCredit* c) {
        if (c->IsFinished())
            delete c;
        else
            c->Update();
    });
}

void StaffRoll::SpawnCredit(int32_t row) {
    if (row < 0 || row >= kStaffRollCredits) return;
    StaffRollCredit* credit = m_credits.Take();
    if (!credit) return;
    // Each row has an animation of its own, because the sprite's cursor is set up with its address
    // and several credits can be live at once.
    HgaAnim& anim = m_creditAnims[row];
    // A credit whose animation did not load (or holds no frame) is left out.
    ParseAnimation(anim, StaffRollCreditAnims[row]);
    HgaSprite* s = anim.GetFrameCount() > 0 ? m_creditBatch.NewSprite() : nullptr;
    if (!s) {
        // The credit came from the live list; left there, it would keep the count above 0 and the
        // roll could not end.
        delete credit;
        return;
    }
    const StaffRollCreditRow& r = StaffRollCredits[row];
    s->cursor.Init(&anim, 0);
    s->image = dynamic_cast<SRsc_Image_Ex*>(StaffRollTex);
    s->textureIndex = uint32_t(r.texture);
    s->textureSize = StaffRollTextureSizes[r.texture];
    s->scale[0] = s->scale[1] = 1.0f;
    s->rotation = 0.0f;
    s->colour = SVec4(1.0f, 1.0f, 1.0f, 0.0f);
    credit->sprite = s;
    credit->mode = r.mode;
    credit->hold = r.hold;
    credit->position = StaffRollCredit::StartPosition(r.mode);
    s->position = credit->position;
}

void StaffRoll::ClearCredits() {
    m_credits.FreeAll();
}

void StaffRoll::CreateLight() {
    ReleaseLight();
    // A null sprite is allowed: the code that moves and advances the light tests for it.
    m_light = m_particles.NewSprite(&m_lightAnim);
}

void StaffRoll::UpdateLight() {
    if (m_light) m_light->cursor.Advance(1.0f);
}

void StaffRoll::HandleDraw(int32_t) {
    if (m_state == kLoading) return;
    m_background.EntryPrio(kPrioScreenBack);
    m_particles.Batch().EntryPrio(kPrioNear);
    m_creditBatch.EntryPrio(kPrioScreen);
}
