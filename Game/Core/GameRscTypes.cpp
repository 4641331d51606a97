#include "Game/Core/GameRscTypes.h"

#include "Game/Core/EventRsc.h"
#include "Game/Core/GparamRsc.h"
#include "Game/hga/HgaRsc.h"
#include "Game/hgp/HgpRsc.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

template <uint32_t Tag> void GameFileRsc<Tag>::HandleInit(int32_t) {
    const char tag[4] = {static_cast<char>(Tag >> 16), static_cast<char>(Tag >> 8),
                         static_cast<char>(Tag), 0};
    DebugTrace("%s(%d) : no reader for '%s' in this build: %s\n", __FILE__, __LINE__, tag,
               GetName());
    LoadFailed(__FILE__, __LINE__);
    SetResult(-1);
}

template class GameFileRsc<RscTag("CAM")>;
template class GameFileRsc<RscTag("TNL")>;
template class GameFileRsc<RscTag("OPL")>;
template class GameFileRsc<RscTag("OVL")>;
template class GameFileRsc<RscTag("POS")>;
template class GameFileRsc<RscTag("ZAK")>;

namespace {

template <class T> SRsc* Create() {
    return new (std::nothrow) T;
}

struct TypeRow {
    uint32_t tag;
    SRscCreateFn create;
};

const TypeRow kTypes[10] = {
    {RscTag("CAM"), &Create<CamRsc>},   {RscTag("TNL"), &Create<TnlRsc>},
    {RscTag("OPL"), &Create<OplRsc>},   {RscTag("OVL"), &Create<OvlRsc>},
    {RscTag("POS"), &Create<PosRsc>},   {RscTag("ZAK"), &Create<ZakoRsc>},
    {RscTag("MES"), &CreateEventRsc}, {RscTag("GPR"), &CreateGparamRsc},
    {RscTag("HGA"), &CreateHgaRsc},     {RscTag("HGP"), &CreateHgpRsc},
};

// The program's player classes by factory index; a character module fills its two
// entries when it lands.
constexpr PlayerCreateFn kPlayerFactories[kPlayerFactoryCount] = {};
PlayerCreateFn g_playerFactories[kPlayerFactoryCount] = {};
bool g_playerTableLoaded = false;

void LoadPlayerTable() {
    for (int32_t i = 0; i < kPlayerFactoryCount; ++i)
        g_playerFactories[i] = kPlayerFactories[i];
    g_playerTableLoaded = true;
}

} // namespace

SRscCreateFn GameRscFactory(uint32_t tag) {
    for (const TypeRow& row : kTypes)
        if (row.tag == tag) return row.create;
    return nullptr;
}

void RegisterGameRscTypes(SRscMan& manager) {
    for (const TypeRow& row : kTypes)
        manager.RegisterType(row.tag, row.create);
}

PlayerCreateFn GetPlayerFactory(int32_t factoryIndex) {
    if (factoryIndex < 0 || factoryIndex >= kPlayerFactoryCount) return nullptr;
    if (!g_playerTableLoaded) LoadPlayerTable();
    return g_playerFactories[factoryIndex];
}

void SetPlayerFactory(int32_t factoryIndex, PlayerCreateFn create) {
    if (factoryIndex < 0 || factoryIndex >= kPlayerFactoryCount) return;
    if (!g_playerTableLoaded) LoadPlayerTable();
    g_playerFactories[factoryIndex] = create;
}

void ResetPlayerFactories() {
    LoadPlayerTable();
}
