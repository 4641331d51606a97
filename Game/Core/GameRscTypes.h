#pragma once
// The game's resource types ('CAM' .. 'HGP') and their factories, and the table of player
// factories by factory index.
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"
#include "Vrek/Resource/SRscMan.h"

#include <cstdint>

class Player;

// A game resource read from one file through its file request. GetType is the class's
// tag. The file's reader comes with the module that
// uses the data; a class whose reader is not in the program fails its load at once, with
// a trace, so that no load waits on it.
template <uint32_t Tag> class GameFileRsc : public SRsc {
public:
    uint32_t GetType() const override { return Tag; }
    void HandleInit(int32_t arg) override;

protected:
    SFile m_file;
};

// The ten game tags in their order of registration.
inline constexpr uint32_t kGameRscTags[10] = {
    RscTag("CAM"), RscTag("TNL"), RscTag("OPL"), RscTag("OVL"), RscTag("POS"),
    RscTag("ZAK"), RscTag("MES"), RscTag("GPR"), RscTag("HGA"), RscTag("HGP"),
};

// The factory in force for a game tag; null for any other tag. Each tag starts with the
// core's reader, or with the readerless class above for the map and enemy files ('CAM',
// 'TNL', 'OPL', 'OVL', 'POS', 'ZAK'), whose readers the stage's install sets.
SRscCreateFn GameRscFactory(uint32_t tag);
// Replaces the factory of a game tag; other tags are ignored.
void SetGameRscFactory(uint32_t tag, SRscCreateFn create);
// Every tag back to its start factory.
void ResetGameRscFactories();
// Registers the ten game types with the resource manager, in the order of kGameRscTags.
void RegisterGameRscTypes(SRscMan& manager);

// Player factories by factory index (character x 2 + side, 0..19): 0 and 1 create VARO's
// class, 4 and 5 ZALINE's, 16 and 17 OSPEL's; the other entries are empty. An entry is
// also empty while its character class is not part of the program.
using PlayerCreateFn = Player* (*)();
inline constexpr int32_t kPlayerFactoryCount = 20;
// The factory of an index; null for an empty entry or an index outside 0..19.
PlayerCreateFn GetPlayerFactory(int32_t factoryIndex);
// Replaces one entry (stand-in players in tests); indexes outside 0..19 are ignored.
void SetPlayerFactory(int32_t factoryIndex, PlayerCreateFn create);
// Every entry back to empty.
void ResetPlayerFactories();
