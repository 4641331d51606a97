/*
 * Spawns waves of homing enemies and moves them until the spawner is stopped. SetState opens and
 * closes a run; while it lasts, HandleMain counts frames, calls SpawnWave at fixed intervals, and
 * then steers, moves and animates each oni through the collision group's list, which is where the
 * live oni are found. The frame count, level and spawned count are shared by these steps, and the
 * level sets the size of the next wave. A contact only sets a flag, which the next HandleMain
 * turns into a stop before anything else.
 */
#include "Game/Stage/OniMan.h"

#include "Game/Core/Game.h"
#include "Game/Core/GameSound.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/Player.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/SoundEffects.h"
#include "Game/Stage/GroupNodes.h"
#include "Vrek/Graphic/SMathTurn.h"

#include <algorithm>

namespace {

// The states in which a player is chased.
bool Chased(const Player* player) {
    if (!player) return false;
    const int32_t state = player->GetStatus()->state;
    return state == PlayerStatus::kInPlay || state == PlayerStatus::kHeld ||
           state == PlayerStatus::kLosingLife;
}

// Outside the central rectangle (x -120..120, y -160..160) the oni steer.
bool InOuterBand(const SVec4& p) {
    // With the field centred on the origin, an edge plus half the opposite one gives half the
    // edge: -240 + 120 = -120.
    return p.x < kScreenLeft + kScreenRight / 2.0f || p.x > kScreenRight + kScreenLeft / 2.0f ||
           p.y < kScreenTop + kScreenBottom / 2.0f || p.y > kScreenBottom + kScreenTop / 2.0f;
}

// Below the field, or beyond its left or right edge; each coordinate draws its own value.
SVec4 EntryPoint() {
    // A draw of exactly 1.0 would name a fourth edge; it enters from the right.
    const int32_t edge = std::min(static_cast<int32_t>(RandUnit() * 3.0f), 2);
    SVec4 p(0.0f, 0.0f, 0.0f);
    if (edge == 0) {
        // Twice the right edge is the full width, so x falls anywhere from the left edge to the
        // right one, and y lies 64 to 128 pixels below the bottom.
        p.x = kScreenLeft + 2.0f * kScreenRight * RandUnit();
        p.y = kScreenBottom + 64.0f + 64.0f * RandUnit();
    } else {
        const float r = RandUnit();
        // Edge 1 is the left and 2 the right, again 64 to 128 pixels outside the field.
        p.x = edge == 1 ? kScreenLeft - (64.0f * r + 64.0f) : kScreenRight + 64.0f * r + 64.0f;
        p.y = kScreenTop + 2.0f * kScreenBottom * RandUnit();
    }
    return p;
}

} // namespace

void OniMan::HandleInit(int32_t) {
    SetName("OniMan");
    m_onis.Resize(kOniCapacity);
    m_state = kOff;
    m_level = 1;
    m_spawned = 0;
    SetResult(0);
}

void OniMan::SetState(int32_t s) {
    const SoundCalls& sound = Seams<SoundCalls>();
    if (m_state == kOff && s == kRunning) {
        // Starting from 0 makes the first running MAIN count frame 1, which sends a wave at once.
        m_frame = 0;
        m_level = 1;
        m_state = kRunning;
        Game* game = Game::Instance();
        const GameSettings& settings = *game->GetSettings();
        // During a time stop the loop still starts, but at volume 0.
        sound.playSe(kSeOniLoop, game->IsTimeStopped() ? 0 : SeVolume16(settings),
                     SePan16(settings));
    } else if (m_state == kOff && s == kStopped) {
        m_state = kStopped;
    } else if (m_state == kRunning && (s == kStopped || s == kOff)) {
        KillAll();
        sound.stopSe(kSeOniLoop, 1);
        m_state = s;
    } else if (m_state == kStopped && s == kOff) {
        m_state = kOff;
    }
}

void OniMan::KillAll() {
    // Deleting an oni unlinks the node being visited, so the walk must not read that node after
    // the callback returns.
    ForEachOwned<Oni>(kGroup, this, [](Oni& oni) { delete &oni; });
    m_spawned = 0;
}

void OniMan::HandleUser(int32_t event, SEventArg) {
    if (event == HitCircle::kEventContact) m_stopRequested = 1;
}

void OniMan::HandleMain(int32_t) {
    // Handled before the time-stop test below, so a requested stop takes effect even while time
    // stands still.
    if (m_stopRequested) {
        m_stopRequested = 0;
        SetState(kStopped);
    }
    Game* game = Game::Instance();
    if (m_state != kRunning || game->IsTimeStopped()) return;
    // True on frames 1, 258, 515 and so on. Time-stopped frames return above and are not counted,
    // so a time stop delays the next wave.
    if (++m_frame % kWaveInterval == 1) {
        SpawnWave();
        ++m_level;
    }
    ForEachOwned<Oni>(kGroup, this, [this, game](Oni& oni) {
        Player* player = game->GetPlayer(oni.targetSlot);
        // An oni whose player leaves the chased states is removed, yet m_spawned stays as it is.
        if (!Chased(player)) {
            delete &oni;
            return;
        }
        // An interval of 2 steers on even frames; inside the central rectangle the oni keeps its
        // heading and flies straight. The interval must not be 0, as it divides.
        if (m_frame % oni.turnInterval == 0 && InOuterBand(oni.position)) Steer(oni, *player);
        oni.position.y += SinTurn(oni.heading - 0.5f) * oni.speed;
        oni.position.x += CosTurn(oni.heading - 0.5f) * oni.speed;
        StepSprite(*oni.sprite, oni.anim, oni.position);
    });
}

void OniMan::Steer(Oni& oni, Player& player) {
    float d = (player.GetAngleFrom(oni.position.x, oni.position.y) + 0.5f) - oni.heading;
    // Takes the shorter way round: an angle of 0.4 and a heading of 0.1 give 0.8, which becomes
    // -0.2 and is then limited to a turn of -0.02.
    if (d > 0.5f) d -= 1.0f;
    if (d < -0.5f) d += 1.0f;
    oni.heading += std::clamp(d, -kMaxTurn, kMaxTurn);
}

void OniMan::SpawnWave() {
    Game* game = Game::Instance();
    // The count covers all oni spawned since the last KillAll, not those alive, and is tested only
    // between waves. Full waves of 4, 6, 8 and so on reach 108 after the ninth, so a tenth may
    // still start.
    if (m_state != kRunning || m_spawned >= kOniCapacity) return;
    const int32_t n = 2 * m_level + 2;
    float speed = kFirstSpeed;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t side = game->PickTargetInView();
        // Without a target this try is used up, and the speed does not rise.
        if (side < 0) continue;
        if (!SpawnOni(side, speed)) return;
        // Each wave starts again at 2.0, so the four oni of the first fly at 2.0, 2.125, 2.25 and
        // 2.375; larger waves end faster.
        speed += kSpeedStep;
        ++m_spawned;
    }
}

Oni* OniMan::SpawnOni(int32_t slot, float speed) {
    Oni* oni = AllocWithSprite(m_onis, kPrioFieldGlow);
    if (!oni) return nullptr;
    oni->position = EntryPoint();
    Player* player = Game::Instance()->GetPlayer(slot);
    // Stored half a turn past the flight direction, to match the 0.5 that HandleMain subtracts;
    // the oni thus starts out straight at its player.
    oni->heading = player ? player->GetAngleFrom(oni->position.x, oni->position.y) + 0.5f : 0.5f;
    oni->speed = speed;
    oni->turnInterval = 2;
    oni->targetSlot = slot;
    oni->Setup(kGroup, &oni->position.x, kRadius, this, 0, 1);
    oni->anim.Init(AnimOni);
    // Needs Init first, since the length is that of the sequence. The random start keeps the oni
    // of a wave from animating in step.
    oni->anim.Seek(RandUnit() * oni->anim.GetLength());
    StartSprite(*oni->sprite, oni->anim, oni->position);
    return oni;
}
