#pragma once
// The item manager, a persistent process on the Game's layer 7: the pool of every item in
// play. Destroyed enemies and bosses drop bursts of items and a hit player scatters the
// items he holds; each MAIN moves them (thrown up, then homing on their owner or
// falling) and deletes those collected or gone below the field. A pick-up arrives as the
// collision pass's event 7 and only marks the item, since the pass is still walking the
// item list: the next MAIN deletes it.
#include "Game/Stage/Item.h"
#include "Vrek/Kernel/ObjPool.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class Player;

class ItemMan : public SProc {
public:
    static constexpr int32_t kItemCapacity = 512;
    static constexpr int32_t kGroup = 10;
    static constexpr float kRadius = 24.0f;
    // Items below this line are gone (ScreenBottom + 32).
    static constexpr float kRemoveY = 352.0f;
    // A free item turns to a player nearer than this (squared pixels).
    static constexpr float kAttractDistanceSq = 8192.0f;
    static constexpr int32_t kDropCap = 256;
    static constexpr int32_t kDropCapDirector = 512;
    static constexpr int32_t kValueCap = 10000;
    static constexpr int32_t kHeldCap = 10000;
    static constexpr int32_t kRecordCap = 99999;

    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleUser(int32_t event, SEventArg arg) override;

    // amount / 5 (at least 1) free items; nothing with an owner or no amount.
    virtual void Scatter(const SVec4& position, Player* owner, int32_t amount);
    // The drop of a destroyed enemy, boss or boss part: with an owner the kind is 1 or 4.
    virtual void DropItems(const SVec4& position, Player* owner, int32_t kind, int32_t amount);
    // The items a hit player held, falling from where he is; neither the enabled flag nor
    // the cap holds it back.
    virtual void DropFromPlayer(Player* player);
    // Deletes every item.
    virtual void KillAll();
    virtual uint8_t IsEnabled() { return m_enabled; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

    // One item at (x, y) of the position; none when the pool or the sprite requests are
    // used up. n is the burst size (the director's mode widens the fan with it).
    Item* Spawn(const SVec4& position, Player* owner, int32_t kind, int32_t n);
    // How many items a drop spawns, cap included.
    static int32_t DropCount(const Player* owner, int32_t kind, int32_t amount);

    ObjPool<Item>& ItemPool() { return m_items; }

private:
    void Move(Item& item);
    void MoveHoming(Item& item);
    void MoveFree(Item& item);
    void PickUp(Item& item, Player& player);
    void CountPickUp(Player& player);

    ObjPool<Item> m_items;
    uint8_t m_enabled = 0;
};
