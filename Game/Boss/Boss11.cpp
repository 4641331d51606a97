/*
 * Runs a mid-boss from entrance to end as a chain of states, each with an enter step and an update
 * a frame. The entrance moves, grows and turns the body; the fight hands over to patterns; the
 * first two breaks return to the fight and the third leads to the destruction. OnInitBegin has to
 * make the parts before OnInitEnd hangs the core in the process tree. The states write position,
 * yaw, scale and angles, OnMainPost poses the model, and OnDrawPost rebuilds the root matrix from
 * those values and enters the draw objects.
 */
#include "Game/Boss/Boss11.h"

#include "Game/Boss/Boss11Finale.h"
#include "Game/Boss/Boss11Part.h"
#include "Game/Boss/PartFx.h"
#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/GameSettings.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/LayerProjection.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/StageBossRsc.h"
#include "Game/Toolkit/Easing.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <new>

// Maps the node numbers used in this class to frame numbers of the model. Two frames appear twice:
// nodes 7 and 13 both give frame 13, and nodes 8 and 14 both give frame 11, so a change through
// one node shows on the other.
const int32_t Boss11::NodeTable[kNodes] = {
    10, 2,  3,  16, 17, 65, 64, 13, 11, 51, 54, 27, 28, 13, 11, 66, 0,  1,  12, 5,  15,
    7,  52, 53, 49, 50, 55, 56, 43, 46, 63, 36, 37, 35, 42, 41, 39, 38, 40, 44, 45, 20,
    29, 30, 31, 34, 32, 33, 18, 19, 22, 23, 21, 25, 26, 24, 14, 8,  6,  4,  9,
};

const MotionTableRow Boss11::MotionTable[3] = {{0, 0, 80}, {1, 81, 87}, {2, 169, 112}};

namespace {

constexpr int32_t kPuffNodes[] = {28, 29, 30, 34, 35, 36, 38, 39, 40, 33};
// OnEnterDestruction and Blast use a literal 7 for the length of this table, so an entry added or
// removed means changing both.
constexpr int32_t kBlastNodes[] = {34, 36, 38, 40, 17, 31, 0};
constexpr float kKeyLight = 0.9f, kFillLight = 0.3f;

// The entrance's sounds play whatever the demo rule says.
void PlaySeAlways(int32_t voice) {
    Game* game = Game::Instance();
    const GameSettings& s = *game->GetSettings();
    Seams<SoundCalls>().playSe(voice, SeVolume16(s), SePan16(s));
}

void BossSe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

void SetLightLevels(SGpObj_Light* light, float key, float fill) {
    light->SetColor(0, key, key, key);
    light->SetColor(1, fill, fill, fill);
    light->SetColor(2, fill, fill, fill);
}

} // namespace

Boss11::Boss11() = default;

Boss11::~Boss11() {
    // Puffs hold sprites of a batch; give them back before the pools go.
    m_puffPool.ReleaseAll();
    m_plumePool.ReleaseAll();
}

// Null for a slot out of range, and also for a part whose allocation failed.
Boss11Part* Boss11::GetPart(int32_t slot) const {
    return slot >= 0 && slot < kParts ? m_parts[slot] : nullptr;
}

int32_t Boss11::PlayMode() const {
    const Game* game = Game::Instance();
    return game->GetPlayState()->playMode;
}

// --- Set-up.

void Boss11::OnInitBegin(int32_t) {
    ReserveLayers(3);
    // Any of these is null when memory runs out, which is why the later uses test each part. Of
    // the parts, this class itself adds only the core to the process tree, in OnInitEnd.
    m_parts[0] = new (std::nothrow) Core(this);
    m_parts[1] = new (std::nothrow) Launcher(this);
    m_parts[2] = new (std::nothrow) Launcher(this);
    m_parts[3] = new (std::nothrow) Turret(this);
    m_parts[4] = new (std::nothrow) Turret(this);
    m_parts[5] = new (std::nothrow) Spreader(this);
    m_parts[6] = new (std::nothrow) Spreader(this);
    m_parts[7] = new (std::nothrow) Armor(this);
    m_parts[8] = new (std::nothrow) Armor(this);
    auto* finale = new (std::nothrow) Boss11Finale;
    // A nonzero result means the finale was not taken as a child, so it is still owned here and is
    // deleted. UpdateDestruction then finds no finale and goes on without one.
    if (finale && CreateChild(2, finale, 0) != 0) {
        delete finale;
        finale = nullptr;
    }
    SetAuxProcess(finale);
}

void Boss11::TakeModel(SRsc_Model* model, bool first) {
    if (!model) return;
    // A swap keeps the root link and the texture set up by the first binding. If no model was ever
    // bound, a later call falls through and does the whole set-up, so a failed first load does not
    // leave the boss without a body.
    if (!first && m_model.GetModel()) {
        m_model.Rebind(model);
        return;
    }
    m_model.Bind(model);
    if (SGpFrame* top = m_model.GetRootFrame()) {
        top->SetParent(&m_root);
        if (auto* image = dynamic_cast<SRsc_Image*>(ImgBoss11))
            if (SGpObj* texture = image->GetTexture(0)) top->AttachFront(texture);
    }
}

void Boss11::OnInitEnd(int32_t) {
    m_rootRef = &m_root;
    m_posRef = &m_pos;
    m_root.GetMatrix()->LoadPreset(1).RotateX(0.5f);
    TakeModel(dynamic_cast<SRsc_Model*>(MdlBoss11Ns), true);
    m_motion.Init(dynamic_cast<SRsc_Model*>(MdlBoss11), &m_model, MotionTable);
    m_motion.SetParams(3, 1.0f, 0, kCurveLinear, 15.0f);
    m_motion.Start(kMotionWait, ModelMotion::kEndless);

    m_shown = 0;
    m_movePhase = 0;
    m_yaw = 0.0f;
    m_scale = 1.0f;
    m_tiltFrames = 0;
    m_tilt = 0.0f;
    m_breakCount = 0;
    m_partsGone = 0;
    m_patternActive = 0;
    m_barrelAngle = 0.0f;
    m_rotorAngle = 0.0f;
    m_targetAngle = 0.0f;
    m_targetPlayer = -1;
    m_targetPos = SVec4(0.0f, 320.0f, 0.0f, 0.0f);
    SetKind(kMidBoss);
    SetState(kEntrance, 0);

    if (Boss11Part* core = m_parts[0]; core && AddChildLayer0(core, -1) != 0) {
        // The core never ran: it and the parts it would have adopted are ours to end.
        for (Boss11Part*& part : m_parts) {
            delete part;
            part = nullptr;
        }
    }
    // GetNodeMatrix hands out the world matrix of any of these nodes, for effects among others, so
    // each frame is told to keep it.
    for (int32_t n = 0; n < kNodes; ++n)
        if (SGpFrame* f = GetNodeFrame(n)) f->SetKeepWorld(1);
    DisableHit();
    for (int32_t k = 0; k < 2; ++k) {
        // The marker frames are addressed by model frame number directly, not through NodeTable.
        SGpFrame* jet = m_model.GetFrame(kMarkerFrame + k);
        if (jet) jet->SetKeepWorld(1);
        SGpFrame& node = m_markerNodes[k];
        node.GetMatrix()->LoadPreset(1).RotateX(0.25f).SetTranslation(0.0f, 0.0f, 0.0f);
        if (jet) node.SetParent(jet);
        m_markers[k].SetKind(7);
        m_markers[k].SetScale(9.0f, 9.0f, 50.0f);
        node.Attach(&m_markers[k]);
        node.SetKeepWorld(1);
    }
    m_fog.SetColor(0.0f, 0.0f, 0.0f);
    m_fog.SetRange(0.0f, 100.0f);
    m_fog.SetEnable(1);
    m_lastWhooshYaw = 0.0f;
    m_puffPool.Resize(kPuffs);
    ResetPlumes();

    const float* view = nullptr;
    Game* game = Game::Instance();
    // Light 0 points along the negated third row of the view matrix, so it follows the camera's
    // direction; without that row it falls back to straight down the z axis.
    view = game->GetView(kPrioModelClear)->GetMatrix()->At(2, 0);
    if (view)
        m_light.SetDirection(0, -view[0], -view[1], -view[2]);
    else
        m_light.SetDirection(0, 0.0f, 0.0f, -1.0f);
    m_light.SetDirection(1, 1.0f, -0.5f, -1.0f);
    m_light.SetDirection(2, 0.0f, -1.0f, -0.2f);
    SetLightLevels(&m_light, kKeyLight, kFillLight);
    m_light.SetEnables(7);
}

SGpFrame* Boss11::GetNodeFrame(int32_t n) {
    return n >= 0 && n < kNodes ? m_model.GetFrame(NodeTable[n]) : nullptr;
}

const SMatrix* Boss11::GetNodeMatrix(int32_t n) {
    SGpFrame* f = GetNodeFrame(n);
    // A missing frame gives a preset matrix instead of null, so NodePosition and the effects can
    // use the result unchecked.
    return f ? f->GetWorldMatrix() : &MatrixPreset(1);
}

SVec4 Boss11::NodePosition(int32_t n) {
    const float* t = GetNodeMatrix(n)->GetTranslation();
    return SVec4(t[0], t[1], t[2], 1.0f);
}

SVec4 Boss11::ProjectedNode(int32_t n) {
    const SVec4 world = NodePosition(n);
    SVec4 p(0.0f, 0.0f, 0.0f, 1.0f);
    // Effects are placed in projected coordinates while the nodes live in the model's world, so
    // the point goes through the same view that the model is lit by.
    ProjectPerspective(kPrioModelClear, &world, &p);
    return p;
}

// --- Entrance.

void Boss11::OnEnterEntrance(int32_t) {
    m_shown = 1;
    HudCalls& hud = Seams<HudCalls>();
    hud.showBossTimer(kTimeLimit);
    hud.attachBossGauge(this);
    SetTimeLimit(kTimeLimit);
    // The limit is set and shown already, but held, so the entrance does not use up fight time.
    PauseTimers(1);
    m_step = 0;
    m_stepFrames = 0;
    m_pos = SVec4(0.0f, ScreenBottom() + 50.0f, 0.0f, 0.0f);
    m_scale = 0.1f;
    m_intro = 1;
}

void Boss11::UpdateEntrance(int32_t) {
    const int32_t k = m_stepFrames;
    const float fk = static_cast<float>(k);
    m_pos.y = EaseOutSine(ScreenBottom() + 50.0f, ScreenTop() - 100.0f, fk / 360.0f);
    // The movement takes 360 frames, while t reaches 1 at frame 180. The scale eases from 0.1 to
    // 0.5 over the first half and from 0.5 to 1.0 over the second, so the two curves meet at 0.5.
    const float t = fk / 180.0f;
    if (t <= 1.0f) {
        m_scale = EaseInSine(0.1f, 0.5f, t);
        const float c = t <= 0.8f ? EaseInSine(0.0f, 1.0f, t) : 1.0f;
        m_fog.SetColor(c, c, c);
        m_fog.SetRange(0.0f, EaseInSine(512.0f, 5120.0f, t));
    } else {
        m_scale = EaseOutSine(0.5f, 1.0f, t - 1.0f);
    }
    m_yaw = EaseOutSine(0.0f, 6.0f, std::min(t, 1.0f));
    // One whoosh for each half radian turned since the last one. The mark is set to the yaw
    // actually reached, not to the exact multiple, so the turn of 6.0 gives at most 12.
    if (m_yaw - m_lastWhooshYaw >= 0.5f) {
        PlaySeAlways(kSeMidBossWhoosh);
        m_lastWhooshYaw = m_yaw;
    }
    // The first burst comes at frame 170, which is no multiple of 3; the next ones come at 171,
    // 174, 177 and so on until the scale passes 0.8.
    if (k >= 170 && (k == 170 || (m_scale <= 0.8f && k % 3 == 0))) SpawnEntrancePuffs();
    if (k >= kIntroFrames && k <= kEntranceFrames) {
        m_fog.SetRange(0.0f, EaseInSine(2560.0f, 153600.0f, t));
        SetLightLevels(&m_light, EaseInSine(0.0f, kKeyLight, t), EaseInSine(0.0f, kFillLight, t));
    }
    if (k == kIntroFrames) {
        // Clearing this flag moves the boss to the other draw path of OnDrawPost, in the same
        // frame as the turn motion and the full model come in.
        m_intro = 0;
        PlaySeAlways(kSeMidBossTurn);
        m_motion.Start(kMotionTurn, 1);
        TakeModel(dynamic_cast<SRsc_Model*>(MdlBoss11), false);
    }
    if (k == kEntranceFrames) {
        m_yaw = 0.0f;
        m_fog.SetEnable(0);
        m_plumeTimer = 0;
        SetLightLevels(&m_light, kKeyLight, kFillLight);
        SetState(kFight, 0);
    }
    m_stepFrames = k + 1;
}

void Boss11::SpawnEntrancePuffs() {
    for (int32_t node : kPuffNodes) {
        const SVec4 p = ProjectedNode(node);
        const SVec4 velocity(0.0f, -50.0f + 10.0f * RandSigned(), 0.0f, 0.0f);
        // The two values are drawn in statements of their own because C++ does not fix the order
        // in which arguments are evaluated; the random sequence then stays the same for a given
        // seed. BreakExplosion does likewise.
        const float dx = 20.0f * RandSigned();
        const float dy = 20.0f + 10.0f * RandUnit();
        const SVec4 drift(dx, dy, 0.0f, 0.0f);
        SpawnPuff(&p, &velocity, &drift, 1.5f, 20.0f, 0.8f);
    }
}

// --- Fight.

void Boss11::OnEnterFight(int32_t arg) {
    EnableHit();
    // The argument is the pattern to run: 0 after the entrance, 2 after the first break and 3
    // after the second. The motion is started only if it is not already playing, so a return from
    // a break does not restart it.
    SetPattern(arg);
    if (m_motion.GetMotion() != kMotionFight) m_motion.Start(kMotionFight, ModelMotion::kEndless);
}

void Boss11::EnableHit() {
    if (m_parts[0]) m_parts[0]->EnableHit(true);
}

void Boss11::DisableHit() {
    if (m_parts[0]) m_parts[0]->DisableHit(true);
}

// --- Breaks.

void Boss11::StopFight() {
    for (Boss11Part* part : m_parts)
        if (part) part->StopMark();
}

void Boss11::OnEnterBreak(int32_t) {
    ++m_breakCount;
    m_stateFrames = 0;
    DisableHit();
    PauseTimers(1);
    StopFight();
    const Game* game = Game::Instance();
    const bool directors = game->GetSettings()->gameMode == kGameModeDirector;
    // Shots and the processes on layer 1 are cleared at every break but one: on the third break in
    // director mode they stay.
    if (!(m_breakCount == 3 && directors)) {
        ClearShotsToEffects();
        KillLayer(1, 0);
    }
    m_patternActive = 0;
    m_savedPos = m_pos;
    if (m_parts[0]) m_parts[0]->SetState(Boss11Part::kBroken);
}

void Boss11::UpdateBreak(int32_t) {
    // The count is copied first because the state may change below. The third break goes to the
    // destruction on its first frame, yet c is still 0 there, so its explosion is played as well.
    const int32_t c = m_stateFrames;
    if (m_breakCount < 3) {
        Move();
        if (c >= kBreakFrames) {
            SetState(kFight, m_breakCount == 1 ? 2 : 3);
            if (m_parts[0]) m_parts[0]->SetState(Boss11Part::kActive);
            return;
        }
        // The sideways shake is up to 8 units at first and fades out over 120 frames; the clamp
        // keeps it at nothing afterwards.
        m_posRef->x += RandSigned() * 8.0f *
                       EaseOutSine(1.0f, 0.0f, std::min(static_cast<float>(c) / 120.0f, 1.0f));
    } else {
        SetState(kDestruction, 0);
    }
    if (c == 0) BreakExplosion();
    m_stateFrames = c + 1;
}

void Boss11::BreakExplosion() {
    const SVec4 p = ProjectedNode(kNodeBlastCentre);
    PartFx::Explosion(&p, 32);
    for (int32_t i = 0; i < 61; ++i) {
        const float ox = 30.0f * RandUnit();
        const float oy = 30.0f * RandUnit();
        const SVec4 offset(ox, oy, 0.0f, 0.0f);
        PartFx::Streak(&p, &offset, 360.0f, 20.0f, false);
    }
    BossSe(kSeExplosionSmall);
    BossSe(kSeExplosionMedium);
    BossSe(kSeExplosionLarge);
    EfxMan* efx = GetEfxMan();
    SMatrix at = SMatrix::FromPreset(1);
    at.SetTranslation(p.x, p.y, p.z);
    const SVec4 inner(0.0f, 0.0f, 0.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
    efx->SpawnRing({.cell = 0,
                    .easing = kRingEaseOut,
                    .transform = &at,
                    .endRadius = 180.0f,
                    .endWidth = 60.0f,
                    .innerColour = &inner,
                    .outerColour = &outer,
                    .life = 60});
    // From the second break on, this piece is cut from the frame tree, so it no longer moves with
    // the body or is entered with its root. The flag keeps the cut to one time.
    if (m_breakCount == 2 && !m_droppedPiece) {
        if (SGpFrame* piece = GetNodeFrame(kNodeDropped)) piece->SetParent(nullptr);
        m_droppedPiece = 1;
    }
}

// --- Destruction and the end.

void Boss11::OnEnterDestruction(int32_t) {
    CloseFightRecord();
    StopTimers();
    m_motion.Stop();
    m_savedPos = m_pos;
    m_stepFrames = 0;
    m_tiltFrames = 0;
    // Only parts below this state are moved up to it, so a part already further along is not set
    // back. This depends on the order of the state values.
    for (Boss11Part* part : m_parts)
        if (part && part->GetState() < Boss11Part::kBreaking) part->SetState(Boss11Part::kBreaking);
    m_blastIndex = static_cast<int32_t>(RandUnit() * 7.0f);
    BossSe(kSeExplosionSmall);
    BossSe(kSeExplosionMedium);
    BossSe(kSeExplosionLarge);
}

void Boss11::UpdateDestruction(int32_t) {
    if (!m_shown) return;
    const int32_t k = m_stepFrames;
    m_scale = EaseInSine(1.0f, 0.1f, static_cast<float>(k) / 300.0f);
    // The shake is taken from the saved position each frame, so the offsets do not add up and the
    // body stays in place.
    m_pos.x = m_savedPos.x + 8.0f * RandSigned();
    m_pos.y = m_savedPos.y + 4.0f * RandSigned();
    if (k == 60)
        for (EffectMarker& m : m_markers)
            m.SetScale(9.0f, 9.0f, 30.0f);
    if (k == 150)
        if (auto* finale = dynamic_cast<Boss11Finale*>(GetAuxProcess())) finale->Start(m_savedPos);
    if (k == 300)
        for (Boss11Part* part : m_parts)
            if (part) part->SetState(Boss11Part::kRetired);
    const Game* game = Game::Instance();
    // Blasts follow the stage's frame count, not the step count: one every 10 stage frames while
    // the step is below 230.
    const int32_t frame = game->GetPlayState()->stageFrame;
    // The finale may have ended the body above.
    if (m_shown && frame % 10 == 0 && k < 230) Blast();
    m_stepFrames = k + 1;
}

void Boss11::Blast() {
    // n is 0 or 1, so the index moves on by 1 or 2 and two blasts in a row never use the same
    // node. From index 5 with n = 1, (5 + 1 + 1) % 7 gives 0.
    const int32_t n = static_cast<int32_t>(RandUnit() + 0.5f);
    m_blastIndex = (m_blastIndex + 1 + n) % 7;
    const int32_t node = kBlastNodes[m_blastIndex];
    SVec4 p = ProjectedNode(node);
    p.x += 40.0f * RandSigned();
    p.y += 40.0f * RandSigned();
    const float s = 1.8f + 0.7f * RandUnit();
    const float rotation = RandSigned();
    EfxMan* efx = GetEfxMan();
    efx->SpawnSprite({.priority = kPrioNearBlend3,
                      .position = &p,
                      .frames = ExplosionSeqE02,
                      .rotation = rotation,
                      .scaleX = s,
                      .scaleY = s});
    const SVec4 inner(1.0f, 1.0f, 1.0f, 0.0f), outer(1.0f, 1.0f, 1.0f, 1.0f);
    efx->SpawnRing({.cell = 0,
                    .easing = kRingEaseOut,
                    .transform = GetNodeMatrix(node),
                    .endRadius = 120.0f * m_scale,
                    .endWidth = 60.0f * m_scale,
                    .innerColour = &inner,
                    .outerColour = &outer,
                    .life = 35});
    // One draw serves both tests: up to 0.4 is the small sound, up to 0.7 the medium one, above
    // that the large one.
    const float r = RandUnit();
    BossSe(r <= 0.4f ? kSeExplosionSmall : r <= 0.7f ? kSeExplosionMedium : kSeExplosionLarge);
}

void Boss11::OnEscape(int32_t) {
    StopFight();
    const Game* game = Game::Instance();
    // Here only arcade mode clears the shots and layer 1; in other modes they outlast the escape.
    if (game->GetSettings()->gameMode == kGameModeArcade) {
        ClearShotsToEffects();
        KillLayer(1, 0);
    }
    m_patternActive = 0;
    m_savedPos = m_pos;
    if (m_parts[0]) m_parts[0]->SetState(Boss11Part::kBroken);
}

void Boss11::GoExit() {
    m_shown = 0;
    SetState(kExit, 0);
    Seams<SoundCalls>().stopSe(kSeMidBossPartLoop, 1);
}

void Boss11::GoFinish() {
    SetState(kFinished, 0);
    Kill(0);
}

void Boss11::OnDisposePost(int32_t) {
    // GoExit stops this loop too; stopping it here covers a boss that is disposed of without
    // passing through GoExit.
    Seams<SoundCalls>().stopSe(kSeMidBossPartLoop, 1);
}

// --- Every frame.

void Boss11::OnMainPost(int32_t) {
    // The motion poses the frames first; the rotor and barrel turns and then the parts' own poses
    // are laid over it, so this order has to stay.
    m_motion.Update();
    if (!m_patternActive) {
        // Without a pattern the barrel swings back by 0.01 a frame. The last step snaps to zero
        // instead of crossing it, so 0.025 goes to 0.015, 0.005 and then 0, with no trembling
        // around the middle.
        if (m_barrelAngle > 0.01f)
            m_barrelAngle -= 0.01f;
        else if (m_barrelAngle < -0.01f)
            m_barrelAngle += 0.01f;
        else
            m_barrelAngle = 0.0f;
    }
    if (SGpFrame* rotor = GetNodeFrame(kNodeRotor)) rotor->GetMatrix()->RotateY(m_rotorAngle);
    if (SGpFrame* barrel = GetNodeFrame(kNodeBarrel)) barrel->GetMatrix()->RotateZ(m_barrelAngle);
    for (Boss11Part* part : m_parts)
        if (part) part->ApplyPose();
    UpdatePuffs();
    // Each frame eases from the tilt of the frame before, so the tilt dies away faster than one
    // curve over 240 frames would. Setting the frame count to zero, as the destruction does, drops
    // it on the next update.
    if (m_tiltFrames >= 1) {
        m_tilt = EaseInOutSine(0.0f, m_tilt, static_cast<float>(m_tiltFrames) / 240.0f);
        --m_tiltFrames;
    } else {
        m_tilt = 0.0f;
    }
}

void Boss11::OnDrawPost(int32_t) {
    if (!m_shown) return;
    SMatrix* local = m_rootRef->GetMatrix();
    local->LoadPreset(1).RotateY(m_yaw + m_tilt).RotateX(0.5f);
    local->SetTranslation(m_posRef->x, m_posRef->y, m_posRef->z);
    local->PreScale(m_scale, m_scale, m_scale);
    Game* game = Game::Instance();
    if (!m_intro) {
        const int32_t p = kPrioModelFogClear;
        // Entries run in the order given: fog and light before the body, then the plumes with
        // additive blending and no depth writes. The four state packets at the end put back the
        // bucket's own states for whatever is drawn after.
        m_fog.EntryPrio(p);
        m_light.EntryPrio(p);
        m_root.EntryPrio(p);
        m_plumeHook.EntryPrio(p);
        GetZModePacket(kGpDepthLessEqualNoWrite)->EntryPrio(p);
        GetBlendPacket(kGpBlendAdditive)->EntryPrio(p);
        m_plumePrim.EntryPrio(p);
        for (GpStateSlot slot : {kGpSlotDepth, kGpSlotBlend, kGpSlotLight, kGpSlotFog})
            EnterDrawStatePacket(p, slot);
        return;
    }
    // Entered at the head of the bucket one after the other, so they run in reverse.
    const int32_t p = kPrioWorldOverUnlit;
    // Entered first, so it runs last and restores this bucket's state for the objects already in
    // it. The model state at the bottom is entered last and so runs before the light, the fog and
    // the body.
    game->GetDrawState(kPrioWorldOverUnlit)->EntryFrontPrio(p);
    for (GpStateSlot slot : {kGpSlotDepth, kGpSlotBlend})
        if (SGpObj* packet = game->GetDrawState(kPrioWorldLitOver)->GetPacket(slot))
            packet->EntryFrontPrio(p);
    m_plumePrim.EntryFrontPrio(p);
    GetZModePacket(kGpDepthLessEqualNoWrite)->EntryFrontPrio(p);
    GetBlendPacket(kGpBlendAdditive)->EntryFrontPrio(p);
    m_plumeHook.EntryFrontPrio(p);
    m_root.EntryFrontPrio(p);
    m_fog.EntryFrontPrio(p);
    GetZModePacket(kGpDepthLessEqual)->EntryFrontPrio(p);
    m_light.EntryFrontPrio(p);
    game->GetDrawState(kPrioModelClear)->EntryFrontPrio(p);
}
