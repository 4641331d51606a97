#pragma once
// The base of every boss: the behaviour behind the core's Boss (states, timers, damage,
// phases, rewards, counter-fire, the shield sprite). A boss class derives from it and
// brings its motion, model, patterns, parts and sequences through the hooks the base calls
// at fixed points.
#include "Game/Core/Boss.h"
#include "Vrek/Graphic/SGpObj_Push.h"
#include "Vrek/Graphic/SGpObj_State.h"
#include "Vrek/Graphic/SGpText.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Graphic/SVec.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BBarrier;
class SGpFrame;
class BossBarrier;
class HitCircle;
class Player;

class BossBase : public Boss {
public:
    // Damage results beside the hit points left.
    static constexpr int32_t kPhaseBroken = -1;
    static constexpr int32_t kDefeated = -2;
    static constexpr int32_t kEscapeFrames = 1800;
    // A fight that used more of its limit than this clears the quick-boss flag.
    static constexpr int32_t kQuickBossFrames = 1800;
    // The USER event that starts the default damage over time.
    static constexpr int32_t kEventDamageOverTime = 14;
    // The counter-fire: hits closer than this keep a streak, which fires from its 60th frame.
    static constexpr int32_t kStreakGap = 61;
    static constexpr int32_t kStreakLead = 59;

    BossBase();
    ~BossBase() override;

    void HandleDraw(int32_t arg) override;
    void HandleBegin(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleEnd(int32_t arg) override;
    void HandleInit(int32_t arg) override;
    void HandleKill(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // --- Hooks, in the order the base calls them from its handlers.
    virtual void OnInitBegin(int32_t) {}
    virtual void OnInitEnd(int32_t) {}
    virtual void OnDrawPre(int32_t) {}
    virtual void OnDrawPost(int32_t) {}
    virtual void OnBeginPre(int32_t) {}
    virtual void OnBeginPost(int32_t) {}
    virtual void OnMainPre(int32_t) {}
    virtual void OnMainPost(int32_t) {}
    virtual void OnEndPre(int32_t) {}
    virtual void OnEndPost(int32_t) {}
    virtual void OnKillPre(int32_t) {}
    virtual void OnKillPost(int32_t) {}
    virtual void OnDisposePre(int32_t) {}
    virtual void OnDisposePost(int32_t) {}
    virtual void OnUserPre(int32_t, SEventArg) {}
    virtual void OnUserPost(int32_t, SEventArg) {}
    // Every enemy shot was cleared this frame.
    virtual void OnShotsCleared() {}
    virtual void OnEnterEntrance(int32_t) {}
    // The base starts the opening talk.
    virtual void OnEnterOpeningTalk(int32_t arg);
    virtual void OnEnterFight(int32_t) {}
    virtual void OnEnterBreak(int32_t) {}
    // The base starts the closing talk.
    virtual void OnEnterClosingTalk(int32_t arg);
    virtual void OnEnterDestruction(int32_t) {}
    virtual void OnEnterExit(int32_t) {}
    virtual void UpdateCreated(int32_t) {}
    virtual void UpdateEntrance(int32_t) {}
    // The base waits for the talk to end.
    virtual void UpdateOpeningTalk(int32_t arg);
    virtual void UpdateFight(int32_t) {}
    virtual void UpdateBreak(int32_t) {}
    virtual void UpdateClosingTalk(int32_t arg);
    virtual void UpdateDestruction(int32_t) {}
    virtual void OnTimeUp(int32_t) {}
    virtual void SpareHook(int32_t) {}
    virtual void OnEscape(int32_t) {}
    // Where drops, popups and counter-fire start; the base answers a zero vector.
    virtual SVec4* GetPosition();
    virtual SGpFrame* GetModelFrame() { return nullptr; }
    virtual void GoEntrance() {}
    virtual void GoOpeningTalk() {}
    virtual void GoFight() {}
    virtual void GoClosingTalk() {}
    virtual void GoDestruction() {}
    virtual void GoExit() {}
    virtual void GoFinish() {}
    virtual void EnableHit() {}
    virtual void DisableHit() {}
    virtual void ShieldOn() {}
    virtual void ShieldOff() {}
    virtual void OnTargetChanged(int32_t) {}
    virtual int32_t GetLastHitStamp() { return m_lastHitStamp; }
    virtual void SetLastHitStamp(int32_t stamp) { m_lastHitStamp = stamp; }
    virtual HitCircle* GetLastHitNode() { return m_lastHitNode; }
    virtual void SetLastHitNode(HitCircle* node) { m_lastHitNode = node; }

    // --- State.
    // Stores the state, runs its entry and mirrors it into the play state.
    void SetState(int32_t state, int32_t arg);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }

    // --- Phases and damage.
    // Applies a hit: 0 ignored or deflected, > 0 hit points left, -1 a phase broken, -2
    // the last one (defeat). attacker and dropPos may be null.
    int32_t Damage(int32_t amount, HitCircle* attacker, const SVec4* dropPos);
    void SetHp(int32_t hp) { m_hp = hp; }
    int32_t GetPhaseMaxHp() const override;
    // Entry i at the difficulty, truncated; a negative result gives 1.
    int32_t PhaseHp(int32_t i) const;
    // Lists ended by -1 (a null list has no entries).
    void SetHpList(const int32_t* list);
    void SetDropList(const int32_t* list);

    // --- Time limit and escape.
    void SetTimeLimit(int32_t frames);
    void StartEscapeTimer(int32_t frames);
    void StartDefaultEscapeTimer() { StartEscapeTimer(kEscapeFrames); }
    void PauseTimers(uint8_t paused);
    void StopTimers();
    void UpdateTimeLimit();

    // --- Targets.
    void SetTarget(int32_t index);
    int32_t PickTargetPlayer();
    static bool IsPlayerObjAlive(const Player* player);
    static bool IsPlayerAlive(int32_t index);
    static SVec4* GetPlayerPosition(int32_t index);
    float AimAtPlayer(int32_t index);
    float AimAtPlayerFrom(const SVec4* pos, int32_t index);

    // --- Shared services.
    static void StartOni();
    static void StopOni();
    static void ClearShotsToEffects();
    static void SetNodeShield(HitCircle* node, bool on);
    static bool IsNodeShielded(const HitCircle* node);
    void SetFlashColour(float r, float g, float b);
    const SVec4& GetFlashColour() const { return m_flashColour; }
    SGpTexFactor* GetFlashPacket() { return &m_flashPacket; }
    SGpTexFactor* GetResetPacket() { return &m_resetPacket; }
    SMatrix* GetTransform() { return &m_transform; }
    BossBarrier* GetBarrierCompanion() const { return m_barrierCompanion; }
    void SetBarrierCompanion(BossBarrier* barrier) { m_barrierCompanion = barrier; }
    SProc* GetAuxProcess() const { return m_auxProcess; }
    void SetAuxProcess(SProc* proc) { m_auxProcess = proc; }

    // --- Damage over time.
    void StartDamageOverTime(int32_t frames, int32_t interval, int32_t damage);
    void StartDefaultDamageOverTime();
    void StopDamageOverTime() { m_dotActive = 0; }

    // --- Counter-fire against a player who keeps hitting.
    void NoteHit(int32_t frame);
    void ResetCounterFire();
    void UpdateCounterFire(int32_t frame);
    void FireCounterVolley(int32_t level);
    // Ends every running volley and burst under this boss (they keep the name "BossReverse"
    // after their INIT for this).
    void KillCounterBullets();
    static constexpr const char* kCounterFireName = "BossReverse";
    // The volley level of a volley count and the frames it holds.
    static int32_t VolleyLevel(int32_t volleyCount);
    static int32_t VolleyCountdown(int32_t level);
    // The counter-fire speed of the play mode.
    static float CounterFireSpeed();

    // --- The shield sprite.
    void CreateBarrier(int32_t tag, const float* position, int32_t frames);
    void RemoveBarrier();
    void RefreshBarrier(int32_t frames);
    void FadeBarrier() { RefreshBarrier(30); }

protected:
    // Sound effect by the boss rule.
    static void PlaySe(int32_t id);
    void CloseFightRecord();
    void RecordKill();
    int32_t KillScore(bool* switched) const;

private:
    // Tests read the state below through it.
    friend class BossBaseProbe;

    void TrackTarget();
    void UpdateEscape();
    void UpdateDamageOverTime();
    void UpdateFlash();
    void RunStateUpdate(int32_t arg);
    void LowerTalkMusic(bool closing);
    void RaiseTalkMusic();
    bool TalkMayStart() const;

    uint8_t m_dotActive = 0;
    int32_t m_dotFramesLeft = -1;
    int32_t m_dotFlash = -1;
    int32_t m_dotDamage = 10;
    int32_t m_dotInterval = 0;
    int32_t m_kind = 0;
    int32_t m_timeLimit = 0;
    int32_t m_timeLimitStart = 0;
    uint8_t m_timeLimitOn = 0;
    uint8_t m_timeLimitPaused = 0;
    uint8_t m_escapeArmed = 0;
    int32_t m_escapeFrames = 0;
    uint8_t m_escapePaused = 1;
    int32_t m_phaseCount = 0;
    int32_t m_hpSeen = -1;
    const int32_t* m_dropList = nullptr;
    int32_t m_dropIndex = -1;
    SGpText m_text;
    uint8_t m_hasTarget = 0;
    int32_t m_target = -1;
    uint8_t m_releaseHoldOnFight = 1;
    uint8_t m_killedAtMaxMultiplier = 0;
    uint8_t m_defeated = 0;
    int32_t m_lastHitStamp = 0;
    HitCircle* m_lastHitNode = nullptr;
    int32_t m_streakStart = -1;
    int32_t m_lastHitFrame = -1;
    int32_t m_volleyCountdown = -1;
    uint8_t m_streakActive = 0;
    int32_t m_volleyCount = 0;
    BossBarrier* m_barrierCompanion = nullptr;
    SMatrix m_transform;
    BBarrier* m_shield = nullptr;
    SProc* m_auxProcess = nullptr;
    SGpTexFactor m_flashPacket;
    SGpTexFactor m_resetPacket;
    SGpTexFactorPush m_tintPush;
    SGpTexFactorPop m_tintPop;
    SVec4 m_flashColour{0.0f, 0.0f, 0.0f, 1.0f};
    // The talk music was lowered and waits to be raised.
    uint8_t m_talkMusicLowered = 0;
    int32_t m_talkChannel = 0;
    int32_t m_talkTrack = 0;
};
