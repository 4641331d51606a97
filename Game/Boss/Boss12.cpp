/*
 * Builds the boss and carries it through entrance, three fight phases, their breaks and the
 * defeat. The Go calls request a state, the OnEnter handlers prepare it and the Update handlers
 * run it frame by frame. m_phase ties them together: it starts at -1, and each new fight raises it
 * until it reaches 2. Movement changes m_position, while the shake is added only for drawing.
 * OnDrawPost rebuilds the frame matrices from both, so world positions recorded by the heart nodes
 * and the chain's anchor date from the last draw.
 */
#include "Game/Boss/Boss12.h"

#include "Game/Boss/Boss12Flower.h"
#include "Game/Core/BossLinks.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Player/PlayerVoices.h"
#include "Game/Stage/FixedTurns.h"
#include "Game/Stage/StageBossRsc.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoRsc.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRscMan.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cstdlib>

// The outline starts at the notch between the lobes, runs down the negative x side to the tip at
// node 19, (0, 37), and climbs back on the other side. Node i mirrors node 38 - i: node 1 is (-8,
// -54) and node 37 is (8, -54).
const SVec2 Boss12::HeartNodes[kNodes] = {
    {0, -46},   {-8, -54},  {-17, -59}, {-26, -61}, {-35, -59}, {-43, -56}, {-51, -51}, {-57, -44},
    {-58, -35}, {-58, -27}, {-54, -19}, {-50, -11}, {-45, -4},  {-39, 3},   {-33, 10},  {-27, 16},
    {-21, 22},  {-16, 28},  {-8, 33},   {0, 37},    {8, 33},    {16, 28},   {21, 22},   {27, 16},
    {33, 10},   {39, 3},    {45, -4},   {50, -11},  {54, -19},  {58, -27},  {58, -35},  {57, -44},
    {51, -51},  {43, -56},  {35, -59},  {26, -61},  {17, -59},  {8, -54},
};

const MotionTableRow Boss12::MotionTable[kMotions] = {
    {0, 0, 31},    {1, 32, 17},   {2, 49, 31},   {3, 81, 10},   {4, 97, 31},   {5, 129, 17},
    {6, 146, 16},  {7, 162, 31},  {8, 194, 17},  {9, 211, 65},  {10, 276, 29}, {11, 305, 14},
    {12, 320, 46}, {13, 366, 32}, {14, 398, 21}, {15, 419, 40}, {16, 459, 23}, {17, 483, 22},
    {18, 505, 31}, {19, 536, 15}, {20, 551, 50}, {21, 505, 16}, {22, 520, 0},
};

namespace {

// The body's tilt towards the camera, its scales, and the tilt of the matrix the barrier
// follows.
constexpr float kModelTilt = 0.325f, kModelScale = 0.48f, kRootScale = 1.25f;
constexpr float kTransformTilt = 0.34722f;
constexpr float kBodyRadius = 85.0f;
constexpr int32_t kBodyGroup = 4;
constexpr float kFacingRate = 0.025f;

} // namespace

const Boss12Area& Boss12::Area(int32_t i) {
    // From the play-field edges, which are fixed before any boss is made.
    static const Boss12Area areas[3] = {
        {ScreenLeft() + 50.0f, ScreenTop() + 75.0f, -40.0f, ScreenTop() + 125.0f},
        {40.0f, ScreenTop() + 75.0f, ScreenRight() - 50.0f, ScreenTop() + 125.0f},
        {ScreenLeft() + 50.0f, ScreenTop() + 50.0f, -(ScreenLeft() + 50.0f), ScreenTop() + 200.0f},
    };
    // An index outside 0 to 2 falls back to the wide central area, so the table is not read out of
    // range.
    return areas[i < 0 || i > 2 ? 2 : i];
}

Boss12::Boss12() = default;
Boss12::~Boss12() = default;

int32_t Boss12::PlayMode() {
    Game* game = Game::Instance();
    return game->GetPlayState()->playMode;
}

bool Boss12::DirectorsMode() {
    Game* game = Game::Instance();
    return game->GetSettings()->gameMode != kGameModeArcade;
}

const ZakoRsc* Boss12::Bullets(bool variant) {
    // Gives null when the resource is absent or of another type; FireFrom accepts that and fires
    // nothing.
    return dynamic_cast<const ZakoRsc*>(variant ? ZakBoss12E : ZakBoss12);
}

EShotGen* Boss12::FireFrom(SProc* parent, const float* point, const ZakoRsc* file, int32_t tama,
                           int32_t offset) {
    const TamaRecord* pattern = file && point ? file->Tama(tama) : nullptr;
    ObjPool<EShotGen>* pool = EShotGenPool();
    EShotGen* emitter = pattern && parent && pool ? pool->Alloc() : nullptr;
    if (!emitter) return nullptr;
    emitter->Setup(point, pattern, offset, 0);
    // The emitter counts as attached only if the call succeeds and it has a parent afterwards.
    // Otherwise it is deleted here, so callers get either an attached emitter or null.
    if (parent->AddChildLayer0(emitter, 0) != 0 || !emitter->GetParent()) {
        delete emitter;
        return nullptr;
    }
    return emitter;
}

// --- Set-up.

void Boss12::OnInitEnd(int32_t) {
    ReserveLayers(4);
    SetKind(kStageBoss);
    m_rootFrame.GetMatrix()->LoadPreset(1);
    m_rootFrame.SetKeepWorld(1);
    m_modelFrame.GetMatrix()->LoadPreset(1);
    // The model hangs from this frame and this frame from the root, while the heart nodes hang
    // from the root directly. The nodes thus follow the body's position and the root scale but not
    // its tilt or facing: at scale 1.25, a node at x -58 lies 72.5 to the side.
    m_modelFrame.SetParent(&m_rootFrame);
    auto* model = dynamic_cast<SRsc_Model*>(MdlBoss12);
    if (model && m_model.Bind(model) == 0) {
        if (SGpFrame* top = m_model.GetRootFrame()) {
            if (auto* image = dynamic_cast<SRsc_Image*>(ImgBoss12))
                if (SGpObj* texture = image->GetTexture(0)) top->AttachFront(texture);
            top->SetParent(&m_modelFrame);
        }
    }
    m_hit.Setup(kBodyGroup, &m_position.x, kBodyRadius, this, 0, 1);
    // No hits until OnEnterFight enables the circle.
    m_hit.SetDisabled(1);
    m_motion.Init(model, &m_model, MotionTable);
    m_home = SVec4(0.0f, ScreenTop() / 2.0f, 0.0f, 0.0f);
    m_shake = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
    SetPosition(m_home.x, m_home.y);
    for (int32_t i = 0; i < kNodes; ++i) {
        SGpFrame& node = m_nodes[i];
        node.GetMatrix()->LoadPreset(1).SetTranslation(HeartNodes[i].x, HeartNodes[i].y, 0.0f);
        node.SetKeepWorld(1);
        node.SetParent(&m_rootFrame);
    }
    m_facing = m_facingTarget = -0.25f;
    // The chain hangs from this model frame's recorded position; without the frame it
    // hangs from the body's centre.
    const float* anchor = &m_position.x;
    if (SGpFrame* f = m_model.GetFrame(kChainFrame)) {
        f->SetKeepWorld(1);
        anchor = f->GetWorldMatrix()->GetTranslation();
    }
    m_fx.Init(anchor, this);
    SetBarrierCompanion(Links<BossLinks>().addBarrier(this, kLayerBarrier, TurnsToFixed16(1.0f)));
    // GoFight reads -1 as no fight yet and opens phase 0.
    m_phase = -1;
    m_shown = 0;
    m_motionRunning = 1;
    ArmVoices();
    m_nextMotion = -1;
}

void Boss12::UpdateCreated(int32_t) {
    if (SRscMan* rsc = GetRscMan()) rsc->WaitAll(false);
}

// --- Sound.

bool Boss12::IsVoiceBusy() {
    const SoundCalls& sound = Seams<SoundCalls>();
    for (int32_t voice = 0; voice < kVoiceBankVoices; ++voice)
        if (sound.isVoicePlaying(voice)) return true;
    return false;
}

void Boss12::ArmVoices() {
    for (uint8_t& armed : m_voiceArmed)
        armed = 1;
}

void Boss12::PlayVoice(int32_t voice) {
    if (voice >= kVoicePhrase && voice < kVoicePhrase + 4) {
        uint8_t& armed = m_voiceArmed[voice - kVoicePhrase];
        if (!armed) return;
        // The flag is spent before the checks below, so a phrase held back by another voice or by
        // the settings is not tried again until ArmVoices runs.
        armed = 0;
    }
    Game* game = Game::Instance();
    if (!game->GetPlayState()->characterVoicesOn || EffectsSilenced(*game) || IsVoiceBusy()) return;
    const GameSettings& s = *game->GetSettings();
    Seams<SoundCalls>().playVoice(voice, SeVolume16(s), SePan16(s));
}

void Boss12::PlayEffect(int32_t id, bool quietInStoppedTime) {
    Game* game = Game::Instance();
    if (EffectsSilenced(*game)) return;
    const GameSettings& s = *game->GetSettings();
    // In stopped time a quiet effect is still started, at volume 0, rather than skipped.
    const bool quiet = quietInStoppedTime && game->IsTimeStopped();
    Seams<SoundCalls>().playSe(id, quiet ? 0 : SeVolume16(s), SePan16(s));
}

// --- Motions and facing.

int32_t Boss12::TakeNextMotion() {
    // Reading the motion also clears it to -1, so one request is handed out once.
    const int32_t m = m_nextMotion;
    m_nextMotion = -1;
    return m;
}

void Boss12::OnMainPost(int32_t) {
    if (m_motionRunning) m_motion.Update();
}

void Boss12::UpdateFacing() {
    // In 16-bit turns the two angles are at most half a turn apart once the smaller is
    // lifted by a turn, so the body always turns the short way.
    int32_t a = TurnsToFixed16(m_facing) & 0xFFFF;
    int32_t b = TurnsToFixed16(m_facingTarget) & 0xFFFF;
    // With the facing at 0.95 turn and the target at 0.05, a is 62259 and b 3277. They differ by
    // more than 32768, so b becomes 68813, and the body turns forward through 0.1 turn instead of
    // back through 0.9. This call covers a fortieth of that, 0.0025 turn.
    if (std::abs(a - b) > 32768) (a < b ? a : b) += 65536;
    m_facing = static_cast<float>(Fixed16ToDouble(a));
    m_facingTarget = static_cast<float>(Fixed16ToDouble(b));
    m_facing += (m_facingTarget - m_facing) * kFacingRate;
}

void Boss12::RandomPointIn(int32_t area, SVec2* out) {
    const Boss12Area& r = Area(area);
    out->x = r.x0 + RandUnit() * (r.x1 - r.x0);
    out->y = r.y0 + RandUnit() * (r.y1 - r.y0);
}

void Boss12::Shake() {
    // A new offset is drawn on every fourth frame and holds in between. It never enters
    // m_position, so the hit circle does not shake with the picture.
    if (m_patternFrame % 4 != 0) return;
    const float x = 2.0f * RandSigned();
    const float y = 3.0f * RandSigned();
    m_shake = SVec4(x, y, 0.0f, 0.0f);
}

// --- States the barrier leads the boss through.

void Boss12::OnEnterEntrance(int32_t) {
    PlayLoop(0, 0);
    HudCalls& hud = Seams<HudCalls>();
    hud.attachBossGauge(this);
    hud.showBossTimer(kTimeLimit);
    hud.showBanner(0);
    SetTimeLimit(kTimeLimit);
    PauseTimers(1);
}

// Each call moves on by one phase: -1 leads to fight 0, 0 to fight 1 and 1 to fight 2. After phase
// 2 it does nothing.
void Boss12::GoFight() {
    switch (m_phase) {
    case -1:
        SetState(kFight, 0);
        break;
    case 0:
    case 1:
        SetState(kFight, m_phase + 1);
        BlendLoop(2, 0);
        break;
    default:
        break;
    }
}

void Boss12::OnEnterFight(int32_t arg) {
    static constexpr int32_t kFirstPattern[3] = {0, 3, 5};
    const int32_t phase = arg < 0 || arg > 2 ? 0 : arg;
    SetPattern(kFirstPattern[phase]);
    m_phase = phase;
    EnableHit();
}

void Boss12::OnEnterBreak(int32_t) {
    ResetFacing();
    // Shots are cleared at every break except the last one outside arcade mode, where they stay in
    // play.
    if (!(m_phase == 2 && DirectorsMode())) {
        ClearShotsToEffects();
        KillLayer(kLayerShots, 0);
    }
    if (m_phase == 2)
        PlayOnce(21);
    else
        BlendOnce(18);
    m_patternFrame = 0;
    SoundCalls& sound = Seams<SoundCalls>();
    BossLinks& barrier = Links<BossLinks>();
    if (m_phase != 2) {
        m_moveStart = SVec2(m_position.x, m_position.y);
        // The first break sends the boss 70 above its home point, the second back to it.
        m_moveTarget = SVec2(m_home.x, m_phase == 0 ? m_home.y - 70.0f : m_home.y);
        // During a break m_pattern counts the break's own steps: 0 waits for the break motion to
        // end, 1 glides to the target, and -1 marks the final break. OnEnterFight later gives it a
        // fight pattern again.
        m_pattern = 0;
        sound.stopSe(kSeBossHum, 1);
        if (m_phase == 0) {
            PlayVoice(kVoiceBreak0);
        } else {
            sound.stopSe(kSeBossThrow, 1);
            sound.stopSe(kSeBossWindUp, 1);
            PlayVoice(kVoiceBreak1);
        }
        KillLayer(kLayerFlowers, 1);
        m_fx.SetMode(Boss12Fx::kOff);
        barrier.setBarrierState(GetBarrierCompanion(), kBarrierAbsorb);
        return;
    }
    sound.stopSe(kSeBossHum, 1);
    barrier.setBarrierState(GetBarrierCompanion(), kBarrierBreak);
    m_pattern = -1;
}

void Boss12::UpdateBreak(int32_t) {
    switch (m_pattern) {
    case -1:
        Shake();
        // The table gives 505 for motion 21 and 520 for motion 22, 15 apart like this wait, so the
        // held pose follows on from the motion before it.
        if (m_patternFrame == 15) {
            // The body freezes in the pose of the motion's only frame.
            PlayLoop(22, 0);
            // Applied by hand, because OnMainPost stops updating the motion once the flag below is
            // cleared.
            m_motion.Update();
            m_motionRunning = 0;
        }
        break;
    case 0:
        // A motion of -1 means the one-shot break motion has ended; until then the body shakes in
        // place.
        if (m_motion.GetMotion() != -1) {
            Shake();
            break;
        }
        m_pattern = 1;
        m_patternFrame = 0;
        m_shake = SVec4(0.0f, 0.0f, 0.0f, 0.0f);
        BlendLoop(2, 0);
        break;
    case 1:
        if (m_phase == 0 || m_phase == 1) {
            // Each frame covers 2.5 percent of the remaining distance, so the glide slows as it
            // nears the target: from 100 away, about 36 are left after 40 frames.
            m_position.x += (m_moveTarget.x - m_position.x) * 0.025f;
            m_position.y += (m_moveTarget.y - m_position.y) * 0.025f;
        }
        break;
    default:
        break;
    }
    ++m_patternFrame;
}

void Boss12::OnEscape(int32_t) {
    m_fx.SetMode(Boss12Fx::kOff);
    // Treating the escape as the last phase keeps a later GoFight from starting another one.
    m_phase = 2;
    KillLayer(kLayerFlowers, 1);
    KillLayer(kLayerShots, 0);
    SoundCalls& sound = Seams<SoundCalls>();
    for (int32_t id : {kSeBossHum, kSeBossThrow, kSeBossWindUp})
        sound.stopSe(id, 1);
}

void Boss12::GoDestruction() {
    SetState(kDestruction, 0);
    m_motion.PlayBlend(1, 20, 120, 0, 0);
    // The final break stopped the motion player, so without this the blend just requested would
    // not advance.
    m_motionRunning = 1;
    m_patternFrame = 0;
}

void Boss12::OnEnterDestruction(int32_t) {
    PlayVoice(RandSigned() >= 0.0f ? kVoiceDefeatB : kVoiceDefeatA);
    VibratePads(*Game::Instance(), 2, 300);
}

void Boss12::UpdateDestruction(int32_t) {
    Shake();
    ++m_patternFrame;
}

void Boss12::GoExit() {
    SetState(kExit, 0);
    // Stops the drawing in OnDrawPost, though the transform there is still kept up to date.
    m_shown = 0;
}

void Boss12::GoFinish() {
    SetState(kFinished, 0);
    Kill(0);
}

// --- Hits.

void Boss12::HandleUser(int32_t event, SEventArg arg) {
    if (event == kEventDamageOverTime) {
        StartDefaultDamageOverTime();
        return;
    }
    if (event != HitCircle::kEventContact) return;
    const HitCircle* node = EventObject<HitCircle>(arg);
    HitCircle* attacker = node ? node->GetPartner() : nullptr;
    if (!attacker) return;
    Game* game = Game::Instance();
    // The same circle can report contact more than once in a frame. A repeat with the same
    // attacker and stage frame is ignored, so it does no second damage.
    const int32_t stamp = game->GetPlayState()->stageFrame;
    // One hit per attacking node and frame.
    if (attacker == GetLastHitNode() && GetLastHitStamp() == stamp) return;
    SetLastHitStamp(stamp);
    SetLastHitNode(attacker);
    // The attacker's tag carries the amount of damage.
    Damage(static_cast<int32_t>(attacker->GetTag()), attacker, nullptr);
}

// --- Drawing.

void Boss12::OnDrawPost(int32_t) {
    SMatrix* transform = GetTransform();
    // Written before the m_shown test and without the shake, so what follows this matrix has a
    // steady place even while the body is hidden.
    transform->LoadPreset(1).RotateX(kTransformTilt);
    transform->SetTranslation(m_position.x, m_position.y, 0.0f);
    if (!m_shown) return;
    // The flash colour must be queued before the body and the reset packet after it, all at one
    // priority, so that the tint covers the body and ends there.
    GetFlashPacket()->SetColorV(&GetFlashColour());
    GetFlashPacket()->EntryPrio(kPrioModelFogClear);
    SMatrix* root = m_rootFrame.GetMatrix();
    root->LoadPreset(1).SetTranslation(m_position.x + m_shake.x, m_position.y + m_shake.y, 0.0f);
    root->PreScale(kRootScale, kRootScale, kRootScale);
    SMatrix* body = m_modelFrame.GetMatrix();
    body->LoadPreset(1).RotateX(kModelTilt);
    // Turned about its own tilted Z axis, so the facing reads on the tilted body.
    const float* z = body->At(2, 0);
    // The axis is copied out before the multiplication below rewrites the matrix it comes from.
    // The facing is offset by a quarter turn: the starting value of -0.25 gives a turn of 0.
    const SVec4 axis(z[0], z[1], z[2], 0.0f);
    SMatrix turn;
    MatrixFromAxisAngle(&turn, &axis, m_facing + 0.25f);
    *body *= turn;
    body->PreScale(kModelScale, kModelScale, kModelScale);
    m_rootFrame.EntryPrio(kPrioModelFogClear);
    GetResetPacket()->EntryPrio(kPrioModelFogClear);
    m_fx.Draw();
}
