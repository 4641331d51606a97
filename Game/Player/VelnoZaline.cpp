// ZALINE's familiar as a process: its set-up, the owner's commands, the frame's updates,
// the drawing and the hits it passes on.
#include "Game/Player/VelnoZaline.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/Game.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/Player.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Player/FamiliarHits.h"
#include "Game/Player/PlayerResidents.h"
#include "Vrek/Graphic/SGpCell.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

namespace {
// Runs the familiar as a process. HandleInit has to come first: it ties the emitter to the owner's
// model, stores the pointer to her position and sets up beams, circle and effects. Command then
// runs a state's entry and stores the state, and while that is 1 or 2 HandleMain calls
// UpdateAttack. m_subState and m_beamVisible together decide whether DrawFamiliar shows the model
// and beam. Contacts arrive through HandleUser.
const MotionTableRow kMotions[1] = {{0, 0.0f, 20.0f}};
constexpr int32_t kOnlyMotion = 0;
constexpr float kTilt = 0.24f;
constexpr float kBlendFrames = 15.0f;
} // namespace

VelnoZaline::VelnoZaline(int32_t variant) : m_variant(variant) {
    // Points into the body's own matrix, so writing through m_ownPosition moves the model
    // directly.
    m_ownPosition = m_body.GetMatrix()->GetTranslation();
}

// HandleDispose detaches the anchor too; this covers a familiar destroyed without it.
VelnoZaline::~VelnoZaline() {
    m_anchor.SetParent(nullptr);
}

// Does nothing once bound. Each failure returns with m_modelBound still false, so DrawFamiliar can
// try again on a later frame and HandleMain leaves the motion alone until then.
void VelnoZaline::BindModel() {
    if (m_modelBound) return;
    auto* resource = dynamic_cast<SRsc_Model*>(MdlZalineVelno);
    if (!resource || resource->GetFrameCount() <= 0 || m_model.Bind(resource) < 0) return;
    SGpFrame* root = m_model.GetRootFrame();
    if (!root) return;
    if (SGpObj_Texture* texture = SGpTexRef{&ImgZalineVelno, 0}.GetTexture())
        root->AttachFront(texture);
    root->SetParent(&m_body);
    m_motion.Init(resource, &m_model, kMotions);
    m_motion.SetParams(1, 1.0f, 0, kCurveLinear, kBlendFrames);
    m_motion.Start(kOnlyMotion, ModelMotion::kEndless);
    m_modelBound = true;
}

int32_t VelnoZaline::Param(int32_t word) const {
    Game* game = Game::Instance();
    return game->GetParamBlock()->player[kZaline].words[word];
}

int32_t VelnoZaline::GetBodyDamage() const {
    return Param(kVelno1Damage01);
}

int32_t VelnoZaline1::GetBodyDamage() const {
    return Param(kVelno2Damage01);
}

void VelnoZaline::HandleInit(int32_t) {
    SetName(m_variant == 0 ? "Velno: ZALINE" : "Velno: ZALINE 2");
    BindModel();
    m_body.GetMatrix()->LoadPreset(1).RotateX(kTilt);
    m_beamVisible = 0;
    // The emitter: 20 units out from node 32 of her model, its world position kept as
    // the model draws.
    SGpObj_Model* ownerModel = m_owner ? m_owner->GetModel() : nullptr;
    m_anchor.SetParent(ownerModel ? ownerModel->GetFrame(kEmitterNode) : nullptr);
    m_anchor.GetMatrix()->LoadPreset(1).SetTranslation(0.0f, 0.0f, 20.0f);
    m_anchor.SetKeepWorld(1);
    // The familiar's fixtures build it without the resident scale.
    const SVec4* scale = GetVelnoZalineScale();
    m_bodyScale = scale ? *scale : SVec4(0.0f, 1.0f, 10.0f, 0.0f);
    m_body.GetMatrix()->PreScale(m_bodyScale.x, m_bodyScale.y, m_bodyScale.z);
    m_ownerPosition = m_owner ? m_owner->GetPosition() : nullptr;
    m_ownPosition[0] = m_ownPosition[1] = 0.0f;
    m_subState = kWaiting;
    m_length = m_target = m_half = 0.0f;
    InitBeam(0);
    InitBeam(1);
    // Comes after InitBeam because OnIdle disables the halves' circles, but before
    // m_bodyCircle.Setup, which is why that circle is disabled once more below.
    Command(0, 0);
    m_meeting = SVec4(m_ownPosition[0], m_ownPosition[1], 0.0f, 0.0f);
    // Takes the address of m_meeting, which is declared ahead of m_bodyCircle and so is destroyed
    // after it. The damage comes through a virtual call, so each variant passes its own parameter.
    m_bodyCircle.Setup(kBodyGroup, &m_meeting.x, kBodyRadius, this,
                       static_cast<uint32_t>(GetBodyDamage()),
                       static_cast<uint16_t>(Param(kVelno2Interval) + 1));
    m_bodyCircle.SetDisabled(1);
    const int32_t side = m_owner ? m_owner->GetStatus()->side : 0;
    m_chargeSparks.Init();
    m_beamSparks.Init(side);
    m_burst.Init(side);
    m_impact.Init(side);
    SetResult(0);
}

void VelnoZaline::Command(int32_t state, int32_t) {
    switch (state) {
    case 0:
        OnIdle();
        break;
    case 1:
        OnAttack();
        break;
    case 2:
        OnState2();
        break;
    case 3:
        OnState3();
        break;
    case 4:
        OnRelease();
        break;
    default:
        break;
    }
    // Written after the entry has run, so an entry still sees the previous state. It is stored
    // even for an unknown number or when OnAttack returns early, and repeating a state runs its
    // entry again.
    m_state = state;
}

void VelnoZaline::PlaySe(int32_t voice) {
    if (m_owner) m_owner->PlaySe(voice);
}

void VelnoZaline::SetHalves(uint8_t disabled) {
    for (Beam& b : m_beams)
        b.hit.SetDisabled(disabled);
}

// m_subState stays as it was; clearing m_beamVisible is what hides the beam. Sparks already out
// live on, as HandleMain updates them in every state.
void VelnoZaline::OnIdle() {
    m_beamVisible = 0;
    SetHalves(1);
    m_bodyCircle.SetDisabled(1);
    m_impact.Stop();
}

void VelnoZaline::StartAt(float x, float y) {
    m_charge = 0;
    m_subState = kCharging;
    m_length = m_target = m_half = 0.0f;
    m_ownPosition[0] = x;
    m_ownPosition[1] = y;
    m_ownPosition[2] = 0.0f;
    m_stored = SVec4(x, y, 0.0f, 0.0f);
    for (Beam& b : m_beams)
        for (float& l : b.local)
            l = 0.0f;
    const SVec4* scale = GetVelnoZalineScale();
    m_bodyScale = scale ? *scale : SVec4(0.0f, 1.0f, 10.0f, 0.0f);
    m_body.GetMatrix()->PreScale(m_bodyScale.x, m_bodyScale.y, m_bodyScale.z);
    PlaySe(kSeZalineVelnoStart);
}

void VelnoZaline::OnAttack() {
    if (!m_ownerPosition) return;
    // 200 above her, but never above the field's top edge.
    float y = m_ownerPosition[1] - 200.0f;
    // Smaller y is higher: with a top edge of 0 and an owner at 150, the -50 is raised to 0.
    if (y < ScreenTop()) y = ScreenTop();
    StartAt(m_ownerPosition[0], y);
}

// Reads direction as a numeric keypad: 6 is right, 2 down, 4 left. Angles grow clockwise because y
// points down, so -0.125 for 9 is up and right. 8, 5 and unknown numbers fall to 0.75.
float VelnoZaline::DirectionAngle(int32_t direction, bool moving) {
    if (!moving) return 0.75f;
    switch (direction) {
    case 6:
        return 0.0f;
    case 3:
        return 0.125f;
    case 2:
        return 0.25f;
    case 1:
        return 0.375f;
    case 4:
        return 0.5f;
    case 7:
        return 0.625f;
    case 9:
        return -0.125f;
    default:
        return 0.75f;
    }
}

void VelnoZaline1::OnAttack() {
    if (!m_ownerPosition || !m_owner) return;
    const PlayerInput& in = *m_owner->GetInput();
    m_direction = DirectionAngle(in.direction, in.moving != 0);
    float length = 320.0f;
    // The select screen's demonstration sends it half as far.
    if (m_owner->GetStatus()->state == PlayerStatus::kSelectDemo) length *= 0.5f;
    // Direction 9 at full length gives about (226, -226), and straight up gives (0, -320).
    m_offset = SVec2(CosTurn(m_direction) * length, SinTurn(m_direction) * length);
    StartAt(m_ownerPosition[0] + m_offset.x, m_ownerPosition[1] + m_offset.y);
}

void VelnoZaline::OnState3() {
    // Only the sound ends here. The beam's flag and circles keep their settings, but HandleMain
    // stops calling UpdateAttack once the state is 3.
    Seams<SoundCalls>().stopSe(kSeZalineVelnoBeam, 1);
}

void VelnoZaline::OnRelease() {
    m_impact.Stop();
    // Tested before the flag is cleared below, so a release with no beam showing scatters nothing,
    // and neither does a second release.
    if (m_beamVisible) {
        ScatterBeam(0);
        ScatterBeam(1);
        m_bodyCircle.SetDisabled(1);
        m_burst.SetPosition(m_ownPosition);
        m_burst.Puff();
        Seams<SoundCalls>().stopSe(kSeZalineVelnoBeam, 1);
    }
    m_subState = kReleased;
    m_beamVisible = 0;
}

void VelnoZaline::HandleMain(int32_t) {
    if (m_state == 1 || m_state == 2) UpdateAttack();
    if (m_modelBound) m_motion.Update();
    m_chargeSparks.Update();
    m_beamSparks.Update();
    m_burst.Update();
    m_impact.Update();
}

void VelnoZaline::DrawFamiliar(int32_t locked) {
    // The model is hidden along with the beam, so during the charge only the effects below are
    // drawn.
    if (m_beamVisible && (m_subState == kExtending || m_subState == locked)) {
        BindModel();
        // The entries in this block share kPrioField, so priority alone cannot order them; keep
        // the blend ahead of the body and the halves.
        GetBlendPacket(kGpBlendAdditive)->EntryPrio(kPrioField);
        m_body.EntryPrio(kPrioField);
        GetTransformPacket(1)->EntryPrio(kPrioField);
        m_beams[0].batch.EntryPrio(kPrioField);
        m_beams[1].batch.EntryPrio(kPrioField);
        EnterDrawStatePacket(kPrioField, kGpSlotBlend);
    }
    m_chargeSparks.Draw();
    m_beamSparks.Draw();
    m_burst.Draw();
    m_impact.Draw();
}

void VelnoZaline::HandleDraw(int32_t) {
    DrawFamiliar(kLocked);
}

void VelnoZaline1::HandleDraw(int32_t) {
    // With kLocked here the beam would vanish on locking, since this variant holds it in
    // kLockedFollowing.
    DrawFamiliar(kLockedFollowing);
}

void VelnoZaline::HandleDispose(int32_t) {
    FreeBeam(0);
    FreeBeam(1);
    m_chargeSparks.Clear();
    m_beamSparks.Clear();
    m_burst.Clear();
    m_impact.Clear();
    // Her model outlives this node's place in it only until she goes too.
    m_anchor.SetParent(nullptr);
}

void VelnoZaline::HandleUser(int32_t event, SEventArg arg) {
    if (event != HitCircle::kEventContact) return;
    const auto* own = EventObject<HitCircle>(arg);
    // Drops contacts of circles that belong to another owner. The partner is dereferenced only
    // once FamiliarMayHit has accepted it, so that test must stay first.
    if (!own || own->GetOwner() != this) return;
    HitCircle* partner = own->GetPartner();
    if (FamiliarMayHit(partner)) RelayFamiliarHit(*partner);
}

// Made with plain new and not kept here, so deleting it falls to whoever takes the pointer.
VelnoBase* CreateVelnoZaline0() {
    return new VelnoZaline0;
}
VelnoBase* CreateVelnoZaline1() {
    return new VelnoZaline1;
}
