// The player's attack control: the shot volley, the bomb stock, hi-tension, the barrier,
// the popup and highlight spawners and the voices.
#include "Game/Core/Characters.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Player/HighLightProc.h"
#include "Game/Player/PBarrier.h"
#include "Game/Player/PlayerBase.h"
#include "Game/Player/PlayerSubProcs.h"
#include "Game/Player/PlayerVoices.h"
#include "Game/Stage/HitMan.h"
#include "Game/Stage/StageResidents.h"

namespace {

// Both limits are values left on the falling tension timer and are tested with ==, so each takes
// effect on a single frame.
constexpr int32_t kTensionInvincibleEnd = 540;
constexpr int32_t kTensionEnding = 60;
// Shot counters 0..9: a bomb press this soon after a shot press starts hi-tension.
constexpr int32_t kChordFrames = 10;
constexpr int32_t kBarrierRefresh = 30;

// Gives the tuning words of the player's character, or null when that character has no parameter
// row; ShotControl then does nothing.
const int32_t* ParamOf(const PlayerStatus& s) {
    Game* game = Game::Instance();
    const int32_t c = CharacterOf(s.factoryIndex);
    if (c < 0 || c >= kParamCharacters) return nullptr;
    return game->GetParamBlock()->player[c].words;
}

// The other side's player while that side is in play; null otherwise.
Player* OtherActive(const PlayerStatus& s) {
    Game* game = Game::Instance();
    const int32_t other = 1 - (s.side & 1);
    return game->IsPlayerActive(other) ? game->GetPlayer(other) : nullptr;
}

bool InTensionOutsideBomb(const Player* p) {
    return p && p->GetStatus()->tension && p->GetAttackMode() != PlayerBase::kBombing;
}

} // namespace

void PlayerBase::UseStock(int32_t n) {
    int32_t& stock = m_status.stock;
    stock -= n;
    if (stock < 0) stock = 0;
    Game* game = Game::Instance();
    HitMan* hit = GetHitMan();
    if (hit && hit->GetNearestDistance(m_status.side) > 10.0f)
        game->GetPlayState()->carefulStock = 0;
}

void PlayerBase::ShotControl() {
    PlayerStatus& s = m_status;
    const int32_t* param = ParamOf(s);
    if (!param) return;
    // The test is strict, so a shot can still go out with exactly the maximum alive. Above it the
    // rest of the burst is dropped rather than delayed, and firing resumes only after the shot
    // counter has been at 0 again.
    if (s.liveShots > param[kShotMaxNums]) {
        s.burstShots = s.shotInterval = 0;
        return;
    }
    // The counter is 0 on the first frame of a press, so a press refills the burst and holding the
    // button does not. A held rapid-shot button brings it back to 0 on alternate frames and so
    // keeps refilling.
    if (m_input.shot == 0) s.burstShots = param[kNormalShotNums];
    if (s.shotInterval == 0 && s.burstShots > 0) {
        if (s.multiplier < 8) {
            FireShot(s.side);
            s.shotInterval = param[kNormalShotInterval];
        } else {
            FireShotX8(s.side);
            s.shotInterval = param[kHtShotInterval];
        }
        Game::Instance()->GetPlayRecord(s.side & 1)->deathsSinceLevelUp = -1;
        --s.burstShots;
    } else if (s.shotInterval > 0) {
        // One frame more than the interval between shots: the frame that fired is not
        // counted down.
        --s.shotInterval;
    }
}

void PlayerBase::EndShotMode() {
    m_status.burstShots = m_status.shotInterval = 0;
}

namespace {
// Both callers make sure that tension is off before they come here. StepTensionTimer can withdraw
// the invincibility once the timer has fallen to kTensionInvincibleEnd.
void BeginTension(Player& player, PlayerStatus& s) {
    s.tension = 1;
    s.tensionTimer = PlayerBase::kTensionFrames;
    player.SetInvincible(1);
    ++Game::Instance()->GetPlayRecord(s.side & 1)->hiTensionStarts;
    if (UltraEffect* ultra = player.GetUltraEffect()) ultra->SetMode(1);
}
} // namespace

// Rapid fire is refused because it sets the shot counter to 0 by itself, which would pass for a
// fresh press. No stock is taken here, unlike in HiTensionButton.
bool PlayerBase::StartHiTension() {
    if (m_input.rapid || m_input.shot < 0 || m_input.shot >= kChordFrames || m_status.tension)
        return false;
    BeginTension(*this, m_status);
    return true;
}

bool PlayerBase::HiTensionButton() {
    Game* game = Game::Instance();
    if (!game->IsStageScene()) return false;
    SPad* pad = game->GetPad(m_status.side & 1);
    // The button is read from the pad, not from the input block, and counts on the frame its
    // counter is 0, so holding it down does not trigger a second start.
    if (!pad || pad->GetButton(kHiTension - kShot + 1) != 0) return false;
    // The stock must be tested before UseStock, which floors at 0 and does not report a shortage.
    if (m_status.tension || m_status.stock < 1) return false;
    UseStock(1);
    BeginTension(*this, m_status);
    return true;
}

void PlayerBase::EndHiTension() {
    if (!m_status.tension) return;
    m_status.tension = 0;
    m_status.tensionTimer = 0;
    if (m_ultraEffect) m_ultraEffect->SetMode(4);
}

void PlayerBase::StepTensionTimer() {
    PlayerStatus& s = m_status;
    // The count stands still while a bomb runs.
    if (!s.tension || m_attackMode == kBombing) return;
    --s.tensionTimer;
    // A raised barrier relies on the same invincibility flag, so the flag is kept while one
    // stands.
    if (s.tensionTimer == kTensionInvincibleEnd && s.state == PlayerStatus::kInPlay && !m_barrier)
        SetInvincible(0);
    if (s.tensionTimer == kTensionEnding && m_ultraEffect) m_ultraEffect->SetMode(3);
    if (s.tensionTimer == 0) s.tension = 0;
}

void PlayerBase::SetAttackMode(int32_t mode) {
    const int32_t old = m_attackMode;
    if ((old == kShooting || old == kVelnoAttack) && mode == kBombing) {
        // The loop is stopped by its sound number, not by side, so it must keep running while the
        // other player is in hi-tension outside a bomb.
        if (!InTensionOutsideBomb(OtherActive(m_status)))
            Seams<SoundCalls>().stopSe(kSeHiTensionLoop, 1);
    } else if (old == kBombing && (mode == kShooting || mode == kVelnoAttack)) {
        const int32_t ultra = m_ultraEffect ? m_ultraEffect->GetMode() : 0;
        // Mode 3 is set for the last 60 frames and mode 4 for an early end; in those the loop is
        // not started again after the bomb.
        if (m_status.tension && (ultra == 1 || ultra == 2)) PlaySe(kSeHiTensionLoop);
    }
    m_attackMode = mode;
}

void PlayerBase::RaiseBarrier(int32_t kind, int32_t frames) {
    if (m_barrier) {
        m_barrier->SetKind(kind);
        SetBarrier(frames);
    } else {
        auto* barrier = new PBarrier(kind, GetPosition(), this, frames);
        CreateChild(0, barrier, 0);
        // A failed CreateChild shows as a missing parent link. The barrier then still belongs to
        // this function, so it is deleted, and the return skips the invincibility too.
        if (barrier->GetParent() != this) {
            delete barrier;
            return;
        }
        m_barrier = barrier;
    }
    SetInvincible(1);
}

void PlayerBase::SetBarrier(int32_t frames) {
    if (m_barrier) m_barrier->SetTimer(frames);
}

void PlayerBase::RefreshBarrier() {
    SetBarrier(kBarrierRefresh);
}

void PlayerBase::DropBarrier() {
    if (!m_barrier) return;
    m_barrier->Kill(0);
    Seams<SoundCalls>().stopSe(kSeBarrierHum, 1);
    // With the pointer cleared, later SetBarrier and RefreshBarrier calls do nothing and
    // RaiseBarrier builds a new barrier. The invincibility flag is left as it is.
    m_barrier = nullptr;
}

void PlayerBase::ShowItemPopup(int32_t kind, int32_t value) {
    if (m_popup) m_popup->Show(kind, value);
}

void PlayerBase::SpawnHighLight(SGpFrame* first, SGpFrame* last, int32_t frames, float r, float g,
                                float b, float a) {
    // Without a model there is nothing to enclose.
    if (!first) return;
    if (!last) last = first;
    if (frames < 0) frames = 5;
    auto* light = new HighLightProc(first, last, frames, r, g, b, a);
    CreateChild(0, light, 0);
    if (light->GetParent() != this) delete light;
}

void PlayerBase::PlaySe(int32_t voice) {
    PlayGameSe(*Game::Instance(), voice);
}

bool PlayerBase::IsVoicePlaying() {
    const SoundCalls& sound = Seams<SoundCalls>();
    for (int32_t voice = 0; voice < kVoiceBankVoices; ++voice)
        if (sound.isVoicePlaying(voice)) return true;
    return false;
}

void PlayerBase::PlayVoice(int32_t kind) {
    const int32_t* voices = CharacterVoices(kind, CharacterOf(m_status.factoryIndex));
    Game* game = Game::Instance();
    if (!voices) return;
    // Truncation splits the draw in two halves: 0.3 gives 0 and the first voice, 0.7 gives 1 and
    // the second. The draw comes before the silence tests, so a random number is used up even when
    // no voice plays.
    const int32_t voice = voices[static_cast<int32_t>(RandUnit() * 2.0f) == 0 ? 0 : 1];
    if (!game->GetPlayState()->characterVoicesOn || EffectsSilenced(*game) || IsVoicePlaying())
        return;
    const GameSettings& settings = *game->GetSettings();
    Seams<SoundCalls>().playVoice(voice, SeVolume16(settings), SePan16(settings));
}

// The mode is read after CountTogether has run, so a mode set there takes effect on the same
// frame.
void PlayerBase::UpdateAttackMode() {
    CountTogether();
    switch (m_attackMode) {
    case kShooting:
        UpdateShotMode();
        break;
    case kVelnoAttack:
        UpdateVelnoMode();
        break;
    case kBombing:
        UpdateBombMode();
        break;
    default:
        break;
    }
}
