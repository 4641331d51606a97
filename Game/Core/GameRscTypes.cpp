/*
 * Holds two factory tables: creators of game resources by tag, and creators of players by index.
 * Six of the ten resource types start with a placeholder whose init fails, until SetGameRscFactory
 * puts in a real reader. RegisterGameRscTypes hands the manager the creators in force at that
 * moment, so readers should be installed before it runs.
 */
#include "Game/Core/GameRscTypes.h"

#include "Game/Core/EventRsc.h"
#include "Game/Core/GparamRsc.h"
#include "Game/hga/HgaRsc.h"
#include "Game/hgp/HgpRsc.h"
#include "Vrek/Kernel/SDebug.h"

#include <new>

template <uint32_t Tag> void GameFileRsc<Tag>::HandleInit(int32_t) {
    // Unpacks the tag's three characters from the highest byte down: 0x43414D reads as CAM. The
    // closing 0 makes it a string for the trace.
    const char tag[4] = {static_cast<char>(Tag >> 16), static_cast<char>(Tag >> 8),
                         static_cast<char>(Tag), 0};
    DebugTrace("%s(%d) : no reader for '%s' in this build: %s\n", __FILE__, __LINE__, tag,
               GetName());
    LoadFailed(__FILE__, __LINE__);
    SetResult(-1);
}

// HandleInit's body is visible only in this file, so the six classes are instantiated here for use
// elsewhere.
template class GameFileRsc<RscTag("CAM")>;
template class GameFileRsc<RscTag("TNL")>;
template class GameFileRsc<RscTag("OPL")>;
template class GameFileRsc<RscTag("OVL")>;
template class GameFileRsc<RscTag("POS")>;
template class GameFileRsc<RscTag("ZAK")>; // the stage's install brings the readers

namespace {

template <class T> SRsc* Create() {
    // Gives null instead of throwing when memory runs out.
    return new (std::nothrow) T;
}

struct TypeRow {
    uint32_t tag;
    SRscCreateFn create;
};

// A row's position is also its index in g_rscFactories, so both arrays must keep the same length
// and order.
constexpr TypeRow kTypes[10] = {
    {RscTag("CAM"), &Create<GameFileRsc<RscTag("CAM")>>},
    {RscTag("TNL"), &Create<GameFileRsc<RscTag("TNL")>>},
    {RscTag("OPL"), &Create<GameFileRsc<RscTag("OPL")>>},
    {RscTag("OVL"), &Create<GameFileRsc<RscTag("OVL")>>},
    {RscTag("POS"), &Create<GameFileRsc<RscTag("POS")>>},
    {RscTag("ZAK"), &Create<GameFileRsc<RscTag("ZAK")>>},
    {RscTag("MES"), &CreateEventRsc},
    {RscTag("GPR"), &CreateGparamRsc},
    {RscTag("HGA"), &CreateHgaRsc},
    {RscTag("HGP"), &CreateHgpRsc},
};

SRscCreateFn g_rscFactories[10] = {};
bool g_rscTableLoaded = false;

void LoadRscTable() {
    for (int32_t i = 0; i < 10; ++i)
        g_rscFactories[i] = kTypes[i].create;
    // Set so that a later first use does not fill the table again and overwrite installed
    // creators.
    g_rscTableLoaded = true;
}

int32_t RscIndexOf(uint32_t tag) {
    for (int32_t i = 0; i < 10; ++i)
        if (kTypes[i].tag == tag) return i;
    return -1;
}

// The player classes by factory index; a character's install fills its two entries.
constinit PlayerCreateFn g_playerFactories[kPlayerFactoryCount] = {};

} // namespace

SRscCreateFn GameRscFactory(uint32_t tag) {
    const int32_t i = RscIndexOf(tag);
    if (i < 0) return nullptr;
    if (!g_rscTableLoaded) LoadRscTable();
    return g_rscFactories[i];
}

void SetGameRscFactory(uint32_t tag, SRscCreateFn create) {
    const int32_t i = RscIndexOf(tag);
    if (i < 0) return;
    // The built-in creators go in first; otherwise the first lookup would load them over the one
    // stored here.
    if (!g_rscTableLoaded) LoadRscTable();
    g_rscFactories[i] = create;
}

void ResetGameRscFactories() {
    LoadRscTable();
}

void RegisterGameRscTypes(SRscMan& manager) {
    // Asks GameRscFactory rather than using row.create, so that an installed reader takes the
    // place of the built-in one.
    for (const TypeRow& row : kTypes)
        manager.RegisterType(row.tag, GameRscFactory(row.tag));
}

PlayerCreateFn GetPlayerFactory(int32_t factoryIndex) {
    // A bad index looks just like an empty entry, and CreatePlayer gives up on either before it
    // removes the current player.
    if (factoryIndex < 0 || factoryIndex >= kPlayerFactoryCount) return nullptr;
    return g_playerFactories[factoryIndex];
}

void SetPlayerFactory(int32_t factoryIndex, PlayerCreateFn create) {
    if (factoryIndex < 0 || factoryIndex >= kPlayerFactoryCount) return;
    g_playerFactories[factoryIndex] = create;
}

void ResetPlayerFactories() {
    for (PlayerCreateFn& f : g_playerFactories)
        f = nullptr;
}
