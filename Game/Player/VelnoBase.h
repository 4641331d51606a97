#pragma once
// The base of every familiar: the owning player, the state of the last command and a
// transform node of its own. The player talks to its familiar only through Command and
// reads back the state word.
#include "Game/Player/PlayerBase.h"
#include "Vrek/Graphic/SGpFrame.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class VelnoBase : public SProc {
public:
    VelnoBase() = default;
    ~VelnoBase() override = default;

    virtual void SetOwner(PlayerBase* owner) { m_owner = owner; }
    // Each family interprets its commands and stores the state after its entry action.
    virtual void Command(int32_t, int32_t) {}

    PlayerBase* GetOwner() const { return m_owner; }
    int32_t* GetStateBlock() { return &m_state; }

protected:
    int32_t m_state = 0;
    PlayerBase* m_owner = nullptr;
    SGpFrame m_node;
};
