#pragma once
// Game-parameter files "\common\game.gpr" (arcade) and "\common\game_new.gpr" (director's
// mode): the parser that fills a parameter block and the music volumes from the text, and
// the publication of the boss lists.
#include "Game/Core/GameParamBlock.h"
#include "Vrek/Io/SFile.h"
#include "Vrek/Resource/SRsc.h"

#include <cstddef>
#include <cstdint>

// Where the published boss lists live (the boss module owns them, with built-in values
// until the first publication, and hands them in through its link table). A null pointer
// is skipped.
struct BossParamLists {
    static constexpr int32_t kBosses = 10;   // (stage - 1) x 2 + (0 mid-boss, 1 stage boss)
    static constexpr int32_t kListRoom = 7;  // six values and the -1
    static constexpr int32_t kPartRoom = 11; // ten values and the -1
    int32_t* hp[kBosses] = {};
    int32_t* coins[kBosses] = {};
    int32_t* partHp[kParamStages] = {};
    int32_t* partScore[kParamStages] = {};
    int32_t* partCoin[kParamStages] = {};
};

// Storage for the lists, for owners that keep them in one place.
struct BossListStorage {
    int32_t hp[BossParamLists::kBosses][BossParamLists::kListRoom] = {};
    int32_t coins[BossParamLists::kBosses][BossParamLists::kListRoom] = {};
    int32_t partHp[kParamStages][BossParamLists::kPartRoom] = {};
    int32_t partScore[kParamStages][BossParamLists::kPartRoom] = {};
    int32_t partCoin[kParamStages][BossParamLists::kPartRoom] = {};
    // Pointers to every list of this storage.
    BossParamLists Lists();
};

// Receives music volume `index` (0..32) in hundredths of a decibel.
using TrackVolumeSink = void (*)(int32_t index, int32_t level);

// Writes the defaults into every record of the block and -2 into every music volume.
void SetGameParameterDefaults(GameParamBlock& block, TrackVolumeSink setTrackVolume);

// Parses the text (size bytes; the 0x1A mark or the end of the buffer ends it) into the
// block. gameMode is the settings' mode at this moment (it routes the stage-5 scores);
// fileName only labels the messages. True only when "[GAME_PARAMETER_END]" is reached.
bool ReadGameParameters(const char* text, size_t size, GameParamBlock& block, int32_t gameMode,
                        TrackVolumeSink setTrackVolume, const char* fileName);

// The same on the Game's selected block and its settings' mode (nothing without a Game),
// the music volumes going to the music controller.
bool ReadGameParameters(const char* text, size_t size, const char* fileName);
void SetGameParameterDefaults();

// The character index of a name (exact), 0 for the empty name, -1 for any other.
int32_t FindPlayerByName(const char* name);

// The file's key of player word w (0..30), of boss word w (0..44; a mid-boss record uses
// words 0..13) and of music volume i (0..32); null outside.
const char* PlayerParamKey(int32_t word);
const char* BossParamKey(int32_t word);
const char* BgmVolumeKey(int32_t index);

// Copies the block into the published boss lists, each ended by -1.
void PublishBossTables(const GameParamBlock& block, BossParamLists& lists);
// Does nothing until a parameter file has started loading; then publishes the Game's
// selected block into the boss module's lists.
void PublishBossTables();

// Set by the first parameter resource and never cleared (tests reset it).
bool ParamsLoaded();
void SetParamsLoaded(bool loaded);

// The 'GPR' resource: reads the resource name followed by ".gpr" (the I/O manager hands over
// the unpacked text) and parses it into block 0 ("\common\game") or 1 (any other name).
// A file that cannot be read or parsed sets the application's data error and leaves the
// resource failed, so that no load waits on it.
class GparamRsc : public SRsc {
public:
    void HandleInit(int32_t arg) override;
    void HandleMain(int32_t arg) override;
    void HandleDispose(int32_t arg) override;
    uint32_t GetType() const override { return RscTag("GPR"); }

private:
    friend class GparamRscProbe;

    void Finish(bool parsed);

    // 0 waiting for the file, 1 parsed, 2 done, -1 failed.
    int32_t m_step = 0;
    SFile m_file;
};

// The factory of the type 'GPR'; null when memory runs out.
SRsc* CreateGparamRsc();
