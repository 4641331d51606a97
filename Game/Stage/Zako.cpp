// The small enemy's life: set-up, the frame, the fire list, leaving the field, contacts,
// death and removal on command.
#include "Game/Stage/Zako.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameControl.h"
#include "Game/Core/GameScore.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/HudCalls.h"
#include "Game/Core/PlayScreenRsc.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/PlayerAttacker.h"
#include "Game/Core/RandSigned.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Effect/EffectResidents.h"
#include "Game/Effect/EfxMan.h"
#include "Game/Stage/EShotGen.h"
#include "Game/Stage/ItemMan.h"
#include "Game/Stage/PlayerShotNode.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/ZakoGlow.h"
#include "Game/Stage/ZakoRecords.h"
#include "Game/Stage/ZakoTypes.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/SRsc_Model.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <cmath>

namespace {

// Indexed by the difficulty setting; SetUpHp uses entry 2, the neutral one, for a setting out of
// range.
constexpr float kDifficultyHp[5] = {0.7f, 0.8f, 1.0f, 1.2f, 1.3f};
constexpr int32_t kDropCounts[4] = {25, 10, 3, 1};

// The player an attacking process belongs to: a familiar's or attack's player, or the
// player himself.
Player* OwnerPlayer(Game& game, SProc* owner) {
    if (Player* p = AttackingPlayer(owner)) return p;
    for (int32_t side = 0; side < 2; ++side) {
        Player* p = game.GetPlayer(side);
        if (p && static_cast<SProc*>(p) == owner) return p;
    }
    return nullptr;
}

// HandleInit leaves the clock of these types without a model, so HandleMain has to ask here before
// advancing it.
bool NoClock(int32_t type) {
    return type == kZakoTypeWall || type == kZakoTypeWall3;
}

} // namespace

Zako::Zako() = default;

void Zako::SetSpawn(const ZakoDef* def, int32_t x, int32_t y, int32_t z) {
    m_def = def;
    m_spawn.x = x;
    m_spawn.y = y;
    m_spawn.z = z;
    // The shift drops the fraction and rounds down, so 384 gives 1 and -1 gives -1.
    m_spawn.f = SVec4(static_cast<float>(x >> 8), static_cast<float>(y >> 8),
                      static_cast<float>(z >> 8), 0.0f);
}

int32_t Zako::DropCount(int32_t sizeClass) {
    // Credit passes -1 for an enemy without a definition, which drops nothing.
    return sizeClass >= 0 && sizeClass < 4 ? kDropCounts[sizeClass] : 0;
}

namespace {
uint32_t g_explosionPattern = 0;
} // namespace

void Zako::ResetExplosionPattern() {
    g_explosionPattern = 0;
}

const SVec4* Zako::GetPosF() {
    m_pos.f = SVec4(static_cast<float>(m_pos.x >> 8), static_cast<float>(m_pos.y >> 8),
                    static_cast<float>(m_pos.z >> 8), 0.0f);
    return &m_pos.f;
}

bool Zako::PlayerTargetable(int32_t player) {
    return IsPlayerTargetable(player);
}

void Zako::HandleInit(int32_t) {
    // The glow and the shot emitters become children in layer 0, so it has to exist before the
    // first CreateChild.
    if (GetLayerCount() < 1) ReserveLayers(1);
    m_typeIndex = m_def ? m_def->Type() : 0;
    m_type = GetZakoType(m_typeIndex);
    // An unknown type becomes type 0. The index changes along with the pointer because it also
    // selects the model, the texture and the extent.
    if (!m_type) m_type = GetZakoType(m_typeIndex = 0);

    // 1. Model, texture and clock.
    auto* model = dynamic_cast<SRsc_Model*>(ZakoModel[m_typeIndex]);
    if (model) m_model.Bind(model);
    if (SGpFrame* root = m_model.GetRootFrame()) {
        if (auto* image = dynamic_cast<SRsc_Image*>(ZakoTexture[m_typeIndex]))
            if (SGpObj* texture = image->GetTexture(0)) root->AttachFront(texture);
        root->SetParent(&m_root);
    }
    if (!NoClock(m_typeIndex) && model) {
        m_clock.Init(model, 0);
        m_clock.SetLoop(1);
    }
    // Game logic reads the places of the model's frames recorded while drawing.
    for (int32_t i = 0; i < m_model.GetFrameCount(); ++i)
        m_model.GetFrame(i)->SetKeepWorld(1);

    // 2. The light stone's glow and ring.
    if (m_typeIndex == kZakoTypeStone) {
        m_glow = new ZakoGlow(this);
        CreateChild(0, m_glow, 0);
        // Without a parent the glow was not taken in as a child, so it is deleted here and the
        // pointer cleared.
        if (m_glow->GetParent() != this) {
            delete m_glow;
            m_glow = nullptr;
        }
        BuildRing();
    }

    ChooseTarget();
    m_level = 100;
    // Comes after the model is bound, since the circles hang on the model's frames.
    SetUpBody();
    SetBodyActive(true);
    m_ignoreHits = 0;

    const int32_t op = Opcode();
    if (op >= 0) (this->*kMoveSetup[op])();
    const int32_t aim = m_def ? m_def->AimMode() : 0;
    // Set-ups are run for modes 0 to 3, while HandleMain runs updates for modes 0 to 15.
    if (aim >= 0 && aim < 4) (this->*kAimSetup[aim])();

    m_prevHeading = 0;
    m_bank = 0.0f;
    m_pos.x = m_spawn.x;
    m_pos.y = m_spawn.y;
    m_pos.z = 0;
    m_fireState = 0;
    m_fireClock = 0;
    m_fireCursor = m_def ? m_def->Fire() : nullptr;
    SetUpHp();
    m_hitFlash = 0;
    m_entered = 0;
    m_flip = 0.0f;
    SetResult(0);
}

// The random sign picks the preferred player and the other one is the fallback. The fallback is
// not tested, so with nobody targetable m_target still names a player and users have to check it
// again.
void Zako::ChooseTarget() {
    if (RandSigned() > 0.0f)
        m_target = PlayerTargetable(0) ? 0 : 1;
    else
        m_target = PlayerTargetable(1) ? 1 : 0;
}

// Each circle gets an anchor frame, offset from a model frame, or from the root when the model
// lacks that frame. The type's circle count must not exceed the ten anchors.
void Zako::SetUpBody() {
    for (int32_t i = 0; i < m_type->circleCount; ++i) {
        const ZakoCircle& c = m_type->circles[i];
        SGpFrame& anchor = m_anchors[i];
        anchor.GetMatrix()->LoadPreset(1).SetTranslation(c.x, c.y, c.z);
        SGpFrame* parent = m_model.GetFrame(c.frame);
        anchor.SetParent(parent ? parent : &m_root);
        anchor.SetKeepWorld(1);
        // The circle is given a pointer into the anchor's world matrix, so it follows the model
        // without being set up again; the anchors are members and live as long as the body.
        const float* at = anchor.GetWorldMatrix()->GetTranslation();
        // The first circle sets up the body and the rest are added to it, so index 0 has to come
        // first.
        if (i == 0)
            m_body.Setup(kBodyGroup, at, c.radius, this, 0, 1);
        else
            m_body.AddSubCircle(at, c.radius);
        if (m_typeIndex == kZakoTypeWall3 || m_typeIndex == kZakoTypeStone)
            m_body.SetUserWord(0, HitCircle::kNotATarget);
    }
}

void Zako::SetUpHp() {
    float f = 1.0f;
    Game* game = Game::Instance();
    // Difficulty counts in stage scenes alone, and not while progress is 1; otherwise the factor
    // stays 1.
    if (game && game->IsStageScene() && game->GetPlayState()->progress != 1) {
        const int32_t d = game->GetSettings()->difficulty;
        f = kDifficultyHp[d >= 0 && d < 5 ? d : 2];
    }
    const int32_t hp = m_def ? m_def->Hp() : 1;
    // The fraction is cut off: 45 hit points at factor 0.7 become 31. One hit point would become
    // 0, so the next line raises it to 1.
    m_hp = static_cast<int32_t>(static_cast<float>(hp) * f);
    if (m_hp < 1) m_hp = 1;
}

void Zako::HandleMain(int32_t arg) {
    if (!NoClock(m_typeIndex)) m_clock.Advance(1.0f);
    const int32_t op = Opcode();
    if (op >= 0) (this->*kMoveUpdate[op])();
    // The movement update has just written m_move. It is copied before the aim, fire and screen
    // steps so that they see this frame's position.
    m_pos.x = m_move.x;
    m_pos.y = m_move.y;
    m_pos.z = 0;
    const int32_t aim = m_def ? m_def->AimMode() : 0;
    if (aim >= 0 && aim < 16) (this->*kAimUpdate[aim])();
    UpdateAlive();
    // UpdateAlive may have killed the enemy for leaving the field; it must then make no more rings
    // or run its children.
    if (GetState() != STATE_RUNNING) return;
    if (m_typeIndex == kZakoTypeWater && GetFrameCount() % 32 == 0) SpawnWaterRings();
    SendToChildren(EVENT_MAIN, arg);
}

// TrackScreen can kill the enemy, so the state is tested again before each later step.
void Zako::UpdateAlive() {
    UpdateFireList();
    TrackScreen();
    if (GetState() == STATE_RUNNING && m_typeIndex == kZakoTypeStone) UpdateRing();
    if (GetState() == STATE_RUNNING) UpdateBurn();
}

// State 0 waits out the definition's delay, state 1 runs through the records against the clock,
// and state 2 pauses before the list starts over. The clock goes back to 0 at each change of
// state, so record times count from the start of the current pass.
void Zako::UpdateFireList() {
    switch (m_fireState) {
    case 0:
        ++m_fireClock;
        if (m_fireClock >= (m_def ? m_def->Move()->FireDelay() : 0)) {
            m_fireClock = 0;
            m_fireState = 1;
        }
        break;
    case 1: {
        if (!m_fireCursor) break;
        ++m_fireClock;
        // Fires each record that is due, so several may share a frame: with times 10, 10 and 30,
        // two fire at clock 10. The loop stops at the first record not yet due, so times have to
        // ascend. A time of -1 holds the cursor there for good.
        while (!m_fireCursor->IsEnd() && m_fireCursor->Time() != -1 &&
               m_fireCursor->Time() <= m_fireClock) {
            Fire(m_fireCursor);
            ++m_fireCursor;
        }
        // The end record's time is the pause before the next pass; -1 there means the list does
        // not repeat.
        if (m_fireCursor->IsEnd() && m_fireCursor->Time() != -1) {
            m_fireClock = 0;
            m_fireWait = m_fireCursor->Time();
            m_fireState = 2;
        }
        break;
    }
    case 2:
        // The test comes before the count, so a wait of 60 takes 61 calls: 60 to count and one to
        // switch back.
        if (m_fireClock >= m_fireWait) {
            m_fireClock = 0;
            m_fireState = 1;
            m_fireCursor = m_def ? m_def->Fire() : nullptr;
        } else {
            ++m_fireClock;
        }
        break;
    default:
        break;
    }
}

void Zako::Fire(FireRecord* record) {
    // An index out of range is corrected in the record itself, so the table lookup below stays
    // within the type's muzzles.
    if (record->Muzzle() < 0 || record->Muzzle() >= m_type->muzzleCount) record->SetMuzzle(0);
    const int32_t frame = m_type->muzzleCount > 0 ? m_type->muzzles[record->Muzzle()] : 0;
    const TamaRecord* pattern = record->Tama();
    if (!pattern || pattern->Kind() == EShotGen::kNoTiming) return;
    ObjPool<EShotGen>* pool = EShotGenPool();
    EShotGen* emitter = pool ? pool->Alloc() : nullptr;
    if (!emitter) return;
    SGpFrame* muzzle = m_model.GetFrame(frame);
    // The emitter is given a pointer to the frame's recorded translation, not a position worked
    // out here. A missing frame falls back on the enemy's root.
    const float* source = muzzle ? muzzle->GetWorldMatrix()->GetTranslation()
                                 : m_root.GetWorldMatrix()->GetTranslation();
    emitter->Setup(source, pattern, 0, 0);
    emitter->SetFixedSpeed(0);
    CreateChild(0, emitter, record->Cycles());
    // An emitter that was not taken in as a child has no other owner, so it is deleted here.
    if (!emitter->GetParent()) delete emitter;
}

// Works in two phases. Until the centre has once been inside the field, nothing is removed, so an
// enemy may spawn outside and fly in; after that it is killed when its whole extent is past the
// margin.
void Zako::TrackScreen() {
    const float x = static_cast<float>(m_pos.x >> 8);
    const float y = static_cast<float>(m_pos.y >> 8);
    if (!m_entered) {
        if (x >= -kFieldHalfWidth && x <= kFieldHalfWidth && y >= -kFieldHalfHeight &&
            y <= kFieldHalfHeight)
            m_entered = 1;
        return;
    }
    const SVec4& e = ZakoExtent[m_typeIndex];
    const float left = -kFieldHalfWidth - kExitMargin, right = kFieldHalfWidth + kExitMargin;
    const float top = -kFieldHalfHeight - kExitMargin, bottom = kFieldHalfHeight + kExitMargin;
    // The right limit is 240 + 4 = 244, so an enemy with a half width of 16 leaves once x is above
    // 260.
    if (x + e.x < left || x - e.x > right || y + e.y < top || y - e.y > bottom) Kill(0);
}

void Zako::HandleUser(int32_t event, SEventArg arg) {
    // User events still reach a killed enemy until its disposal; it is gone already.
    if (GetState() == STATE_KILLED || GetState() == STATE_DYING) return;
    auto* body = EventObject<HitCircle>(arg);
    switch (event) {
    case HitCircle::kEventContact:
        Contact(body);
        break;
    case kEventDeath:
        Die(body);
        break;
    case kEventDismiss:
        // Argument 0 shows the explosions, without pad vibration; other values remove the enemy
        // silently. Neither way gives score or items, since Credit is not called.
        if (arg == 0) {
            ExplodeQuick();
            Explode(false);
        }
        Kill(0);
        break;
    default:
        break;
    }
}

// Takes the damage of one hit and raises the death event when the hit points run out. The sound
// and the flash at the end come even when the hit takes nothing, as with an invulnerable enemy or
// a repeated contact.
void Zako::Contact(HitCircle* body) {
    if (m_ignoreHits || !body || body->GetPartnerGroup() == 0 || m_typeIndex == kZakoTypeWall3)
        return;
    Game* game = Game::Instance();
    if (m_typeIndex == kZakoTypeStone) {
        game->RestartFactorEnvelope();
        m_hitFlash = 1;
        // Started only when idle, so further hits do not prolong a ring that is already running.
        if (m_countdown < 0) m_countdown = 60;
        // The stone's hit points are set afresh on each contact, so hits cannot wear it down.
        m_hp = 65536;
        return;
    }
    HitCircle* partner = body->GetPartner();
    const int32_t frame = game->GetPlayState()->stageFrame;
    // The same partner hurts once a stage frame. Only the latest partner is remembered, so two
    // different ones touching in the same frame both count.
    if (m_hp > 0 && (partner != m_lastHitter || m_hitFrame != frame)) {
        m_hitFrame = frame;
        m_lastHitter = partner;
        if (m_hp != ZakoDef::kInvulnerableHp) {
            // The partner's tag carries its damage.
            float damage = partner ? static_cast<float>(partner->GetTag()) : 0.0f;
            // With two players in a stage each hit is worth three quarters, cut to a whole number:
            // 10 becomes 7, and 1 becomes 0.
            if (game->GetPlayState()->playersInPlay >= 2 && game->IsStageScene()) damage *= 0.75f;
            m_hp -= static_cast<int32_t>(damage);
            if (m_hp <= 0) {
                // Credit reads the partner back from the body to find who made the kill, so it has
                // to be this hit's partner when the death event goes out.
                body->SetPartner(partner);
                const int32_t mode = game->GetPlayState()->playMode;
                // In these modes the size class picks the revenge, which is called before the
                // death event because that event kills the enemy.
                if (mode >= kPlayModeExtra1 && mode <= kPlayModeExtra3) {
                    switch (m_def ? m_def->SizeClass() : -1) {
                    case 0:
                        RevengeA();
                        break;
                    case 1:
                        RevengeB();
                        break;
                    case 2:
                        RevengeC();
                        break;
                    case 3:
                        RevengeD();
                        break;
                    default:
                        break;
                    }
                }
                // Runs through HandleUser to Die, so the enemy may already be killed when the
                // lines below are reached.
                DispatchEvent(kEventDeath, EventArg(body));
            }
        }
    }
    PlayGameSe(*game, kSeEnemyHit);
    m_hitFlash = 1;
}

// Rewards the player behind the killing hit. The partner's group decides the player and itemKind:
// negative gives plain score alone, 0 gives plain score and a counted kill, and a positive kind
// also drops items, scales the score and may show a popup. Groups not listed, or a hit without a
// known player, give nothing.
void Zako::Credit(HitCircle* body) {
    Game* game = Game::Instance();
    if (!body) return;
    const int32_t group = body->GetPartnerGroup();
    Player* player = nullptr;
    int32_t itemKind = 0;
    bool scaled = true;
    switch (group) {
    case 1: {
        player = PlayerShotOwner(body->GetPartner());
        const int32_t type = PlayerShotType(body->GetPartner());
        if (type == PlayerShotNode::kTypeTimeStop) {
            // Leaves early below: no items, no popup and no kill counted.
            itemKind = -1;
            scaled = false;
        } else {
            itemKind = type == PlayerShotNode::kTypeSelfReport ? 1 : 4;
        }
        break;
    }
    case 2:
        player = OwnerPlayer(*game, body->GetPartnerOwner());
        itemKind = 0;
        break;
    case 9:
    case 12:
    case 13:
    case 14:
        player = OwnerPlayer(*game, body->GetPartnerOwner());
        itemKind = 1;
        break;
    default:
        return;
    }
    if (!player) return;
    PlayerStatus* status = player->GetStatus();
    const int32_t side = status->side;
    const int32_t score = m_def ? m_def->Score() : 0;
    if (itemKind < 0) {
        AddScore(*game, side, score);
        return;
    }
    int32_t level = 1;
    if (itemKind > 0) {
        ItemMan* items = GetItemMan();
        // The number of items follows the size class: 25, 10, 3 or 1 for classes 0 to 3.
        items->DropItems(*GetPosF(), player, itemKind, DropCount(m_def ? m_def->SizeClass() : -1));
        level = status->multiplier;
    } else {
        scaled = false;
    }
    if (scaled)
        AddScoreScaled(*game, side, score);
    else
        AddScore(*game, side, score);
    // The mask keeps the index at 0 or 1.
    ++game->GetPlayRecord(side & 1)->kills;
    // A multiplier of 1 shows no popup, nor does a kill without items, whose level stays at 1.
    if (level != 1) Seams<HudCalls>().spawnPopup(side, GetPosF(), level, 0);
}

// The body is switched off first so that a dying enemy takes no more contacts. Credit and Explode
// still need its position and model, so Kill comes last.
void Zako::Die(HitCircle* body) {
    SetBodyActive(false);
    Credit(body);
    Explode(true);
    Kill(0);
}

// The result lies in a member that the next call overwrites, so it has to be used before another
// frame is asked for. A missing frame gives the enemy's own position.
const SVec4* Zako::FramePos(int32_t frame) {
    SGpFrame* f = m_model.GetFrame(frame);
    if (!f) return GetPosF();
    const float* t = f->GetWorldMatrix()->GetTranslation();
    m_framePos = SVec4(t[0], t[1], t[2], 0.0f);
    return &m_framePos;
}

void Zako::Explode(bool vibrate) {
    Game* game = Game::Instance();
    // The enemy tests run without the effect manager.
    EfxMan* efx = GetEfxMan();
    auto se = [game](int32_t voice) { PlayGameSe(*game, voice); };
    auto shake = [game, vibrate](int32_t amount) {
        // Dismissal passes vibrate as false, and a type with vibration 0 does not shake the pads
        // either.
        if (vibrate && amount > 0) VibratePads(*game, 2, amount);
    };
    const SVec4* at = GetPosF();
    switch (m_type->death) {
    case ZakoDeath::Small:
        se(kSeExplosionSmall);
        if (efx) efx->ExplodeSmall(at);
        break;
    case ZakoDeath::Medium:
        se(kSeExplosionMedium);
        shake(m_type->vibration);
        if (efx) efx->ExplodeMedium(at);
        break;
    case ZakoDeath::Large:
        se(kSeExplosionLarge);
        shake(m_type->vibration);
        if (efx) efx->ExplodeLarge(at);
        break;
    case ZakoDeath::Multiple:
        se(kSeExplosionSmall);
        se(kSeExplosionMedium);
        se(kSeExplosionLarge);
        shake(m_type->vibration);
        // Seven explosions at seven model frames, all large but one. Without the effect manager
        // the loop ends at once, while the sounds above have already played.
        for (int32_t i = 0; i < 7 && efx; ++i) {
            const SVec4* p = FramePos(kZakoMultiFrames[i]);
            if (i == kZakoMultiMediumIndex)
                efx->ExplodeMedium(p);
            else
                efx->ExplodeLarge(p);
        }
        break;
    case ZakoDeath::None:
        break;
    }
}

// Chooses by type index instead of the type's death kind, and plays no sound: 0 to 3 small, 4 to 9
// medium, others nothing.
void Zako::ExplodeQuick() {
    EfxMan* efx = GetEfxMan();
    if (!efx) return;
    if (m_typeIndex >= 0 && m_typeIndex <= 3)
        efx->ExplodeSmall(GetPosF());
    else if (m_typeIndex >= 4 && m_typeIndex <= 9)
        efx->ExplodeMedium(GetPosF());
}

void Zako::HandleKill(int32_t arg) {
    m_ringTable.reset();
    // The glow and the emitters are children, so they go with the enemy.
    KillChildren(arg);
}
