#pragma once
// The base of the bomb processes: the owning player and the current mode. The player
// starts and stops its bomb through SetMode and reads the mode back. A bomb attacks for
// its player: an enemy it destroys pays him.
#include "Game/Core/PlayerAttacker.h"
#include "Game/Player/PlayerBase.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class BombBase : public SProc, public PlayerAttacker {
public:
    BombBase() = default;
    ~BombBase() override = default;

    virtual void SetOwner(PlayerBase* owner) { m_owner = owner; }
    // Every bomb acts on the mode, then stores it.
    virtual void SetMode(int32_t, int32_t) {}

    int32_t GetMode() const { return m_mode; }
    Player* GetAttackingPlayer() const override { return m_owner; }

protected:
    friend class BombBaseProbe;
    int32_t m_mode = 0;
    PlayerBase* m_owner = nullptr;
};
