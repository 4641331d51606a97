#pragma once
// A boss as the stage and the HUD's life gauge see it: its state and its phases. The core
// owns this class and the state it reads; the behaviour is the boss subsystem's (BossBase
// in Game/Boss, which every boss derives from), so nothing here is defined above the core.
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Boss : public SProc {
public:
    // States.
    enum State : int32_t {
        kCreated = 0,
        kEntrance = 1,
        kOpeningTalk = 2,
        kFight = 3,
        kBreak = 4,
        kClosingTalk = 5,
        kDestruction = 6,
        kExit = 7,
        kFinished = 8,
    };
    enum Kind : int32_t { kMidBoss = 0, kStageBoss = 1 };

    ~Boss() override;

    // 1 to 8; 6 means beaten (the defeat sequence runs), 8 that the sequence has ended.
    int32_t GetState() const { return m_state; }
    int32_t GetHp() const { return m_hp; }
    int32_t GetPhaseIndex() const { return m_phaseIndex; }
    const int32_t* GetHpList() const { return m_hpList; }
    // The current phase's hit points at the difficulty; -1 once every phase is broken.
    virtual int32_t GetPhaseMaxHp() const = 0;

protected:
    int32_t m_state = 0;
    // The phase list (ended by -1), the phase fought (from the last entry down, -1 once all
    // are broken) and its hit points.
    const int32_t* m_hpList = nullptr;
    int32_t m_phaseIndex = -1;
    int32_t m_hp = -1;
};
