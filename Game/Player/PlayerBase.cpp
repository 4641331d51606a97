// The player's body: construction, the resets, the model and its drawing, the familiar,
// bomb and sub-process creation and a character's shared INIT.
#include "Game/Player/PlayerBase.h"

#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PanelState.h"
#include "Game/Player/BombBase.h"
#include "Game/Player/MultiplierRays.h"
#include "Game/Player/PShotMan.h"
#include "Game/Player/PlayerAura.h"
#include "Game/Player/PlayerFactories.h"
#include "Game/Player/PlayerResidents.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Game/Player/VelnoBase.h"
#include "Game/Stage/PlayerNode.h"
#include "Vrek/Graphic/SMathTurn.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

// The node exists from construction on, but gets its position, size and side only when
// SetUpHitCircle runs during INIT.
PlayerBase::PlayerBase() : m_hitCircle(std::make_unique<PlayerNode>(this)) {}

PlayerBase::~PlayerBase() {
    // The children go while her members are whole: the familiar hangs a node in her model.
    DisposeChildren();
    // The player fixtures build players without the shot manager.
    if (PShotMan* shots = GetPShotMan()) shots->ForgetShooter(this);
}

void PlayerBase::ResetForPlay(int32_t) {
    Game* game = Game::Instance();
    PlayerStatus& s = m_status;
    // The state is written directly, so no entry action runs here.
    s.state = PlayerStatus::kOff;
    s.lives = game->GetPlayState()->startLives;
    s.stock = game->GetPlayState()->startStock;
    s.multiplier = s.liveShots = 0;
    s.itemValue = 10;
    s.itemsHeld = s.burstShots = s.shotInterval = 0;
    s.tension = 0;
    s.tensionTimer = s.multiplierGauge = 0;
    ClearInput();
    m_visible = 1;
    m_invincible = m_velnoActive = m_bombActive = m_auxFlag = 0;
    const int32_t c = CharacterOf(s.factoryIndex);
    const bool known = c >= 0 && c < kParamCharacters;
    const PlayerParam* param = known ? &game->GetParamBlock()->player[c] : nullptr;
    // The speeds are stored in tenths: a word of 45 gives 4.5 units a step. A character without a
    // parameter row gets speed 0.
    s.normalSpeed = param ? static_cast<float>(param->words[kNormalSpeed]) * 0.1f : 0.0f;
    s.velnoSpeed = param ? static_cast<float>(param->words[kVelnoSpeed]) * 0.1f : 0.0f;
    m_rotation[0] = known ? kPlayerRotations[c][0] : 0.0f;
    m_rotation[1] = known ? kPlayerRotations[c][1] : 0.0f;
}

// Unlike ResetForPlay, this keeps the lives, the stock, the items, the multiplier gauge and the
// speeds, and leaves the state to the caller.
void PlayerBase::ResetForEntry(int32_t) {
    PlayerStatus& s = m_status;
    s.multiplier = s.liveShots = s.burstShots = s.shotInterval = 0;
    s.tension = 0;
    s.tensionTimer = 0;
    ClearInput();
    m_visible = 1;
    m_invincible = m_velnoActive = m_bombActive = 0;
}

float PlayerBase::GetAngleFrom(float x, float y) {
    const float* p = GetPosition();
    // The angle runs from (x, y) towards the player; reversing both differences would turn it by
    // half a turn.
    return AngleTurns(p[1] - y, p[0] - x);
}

void PlayerBase::SetModel(SRsc* model, SGpObj* texture) {
    m_modelNode.Bind(dynamic_cast<SRsc_Model*>(model));
    // The model's root hangs below m_frameNode, which CreateSubProcs hangs below m_rootNode.
    // FaceCamera can therefore rewrite the top node without losing the fixed turn InitCharacter
    // gives the middle one.
    if (SGpFrame* root = m_modelNode.GetRootFrame()) {
        if (texture) root->AttachFront(texture);
        root->SetParent(&m_frameNode);
    }
    m_model = &m_modelNode;
    m_frame = &m_frameNode;
}

SGpFrame* PlayerBase::FirstModelNode() {
    return m_model ? m_model->GetRootFrame() : nullptr;
}

SGpFrame* PlayerBase::LastModelNode() {
    SGpFrame* root = FirstModelNode();
    return root ? root->GetLastDescendant() : nullptr;
}

void PlayerBase::FaceCamera(int32_t priority) {
    Game* game = Game::Instance();
    const float* p = GetPosition();
    const SVec3 point(p[0], p[1], p[2]);
    SVec2 angles;
    game->ProjectVec3(&angles, priority, &point);
    // The matrix is loaded afresh before it is turned, so the angles of earlier calls do not add
    // up. They depend on the priority, which is why DrawModel comes through here before each
    // entry.
    m_rootNode.GetMatrix()->LoadPreset(1).PreRotateXYZ(angles.x, angles.y, 0.0f);
}

void PlayerBase::DrawModel(int32_t priority) {
    FaceCamera(priority);
    m_rootNode.EntryPrio(priority);
}

void PlayerBase::ResetSelectPose() {
    m_selectPose.pose = m_selectPose.nextPose = 0;
    m_selectPose.changed = 0;
    Seams<HudCalls>().setPanelState(m_status.side, kPanelNone);
}

void PlayerBase::SetSelectPose(int32_t pose) {
    m_selectPose.pose = m_selectPose.nextPose = pose;
    m_selectPose.changed = 1;
}

namespace {
// Links a made part as the player's child; a part the player cannot take is deleted.
template <class T> T* Adopt(Player* player, T* part) {
    if (!part) return nullptr;
    player->CreateChild(0, part, 0);
    if (part->GetParent() == player) return part;
    delete part;
    return nullptr;
}
} // namespace

VelnoBase* PlayerBase::CreateVelno(PlayerBase* owner, int32_t characterId) {
    const VelnoCreateFn create = GetVelnoFactory(characterId);
    VelnoBase* velno = create ? create() : nullptr;
    if (!velno) return nullptr;
    // The owner is set before the link is made, so it is in place whenever the child first runs.
    velno->SetOwner(owner);
    // A failed link stores null, while the early returns above leave m_velno as it was.
    m_velno = Adopt(this, velno);
    return m_velno;
}

BombBase* PlayerBase::CreateBomb(PlayerBase* owner, int32_t character) {
    const BombCreateFn create = GetBombFactory(character);
    BombBase* bomb = create ? create() : nullptr;
    if (!bomb) return nullptr;
    bomb->SetOwner(owner);
    m_bomb = Adopt(this, bomb);
    return m_bomb;
}

// No pointer to the aura or the rays is kept here. The popup and the ultra effect are kept and are
// null if they could not be linked, so the methods that use them test for null first.
void PlayerBase::CreateSubProcs() {
    m_barrier = nullptr;
    Adopt(this, new PlayerAura);
    Adopt(this, new MultiplierRays);
    m_popup = Adopt(this, new ScorePopup);
    m_conditionIcon = Adopt(this, new ConditionIcon);
    m_frameNode.SetParent(&m_rootNode);
    m_ultraEffect = Adopt(this, new UltraEffect);
    // -1 is the released value of a counter, so a replay starts with no button held.
    for (int32_t& c : m_replayCounters)
        c = -1;
}

// The order matters: SetModel binds the node that the motion player is then given, and the reset
// clears the status before the state's entry action and the children can see it.
void PlayerBase::InitCharacter(SRsc* model, SGpObj* texture, const MotionTableRow* motions,
                               bool withBomb) {
    ReserveLayers(1);
    SetModel(model, texture);
    m_motionPlayer.Init(dynamic_cast<SRsc_Model*>(model), &m_modelNode, motions);
    m_motionPlayer.Play(1, 0, 0, 0);
    m_frameNode.GetMatrix()->LoadPreset(1).RotateX(-0.25f);
    SetUpHitCircle();
    ResetForPlay(0);
    // The reset has already stored kOff; what this call adds is the entry action.
    SetState(PlayerStatus::kOff, 0);
    // The familiar is looked up by characterId, the bomb by character. If the familiar fails, the
    // bomb is not tried, and after either failure the sub-processes are not made.
    if (!CreateVelno(this, m_status.characterId) ||
        (withBomb && !CreateBomb(this, m_status.character))) {
        SetResult(-1);
        return;
    }
    CreateSubProcs();
    SetResult(0);
}

void PlayerBase::SetUpHitCircle() {
    // Group 0: a point on the player's translation; its value word is the side.
    m_hitCircle->Setup(0, GetPosition(), 1.0f, this, static_cast<uint32_t>(m_status.side), 1);
}
