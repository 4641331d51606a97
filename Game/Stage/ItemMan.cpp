#include "Game/Stage/ItemMan.h"

void ItemMan::HandleInit(int32_t) {
    SetName("ItemMan");
    m_items.Resize(kItemCapacity);
    m_enabled = 1;
    SetResult(0);
}
