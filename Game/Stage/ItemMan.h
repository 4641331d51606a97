#pragma once
// The item manager, a persistent process on the Game's layer 7: the pool of every item in
// play, and the flag its query returns.
#include "Game/Stage/Item.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class ItemMan : public SProc {
public:
    static constexpr int32_t kItemCapacity = 512;

    void HandleInit(int32_t arg) override;
    // The flag INIT sets to 1.
    virtual uint8_t IsEnabled() { return m_enabled; }

    ObjPool<Item>& ItemPool() { return m_items; }

private:
    ObjPool<Item> m_items;
    uint8_t m_enabled = 0;
};
