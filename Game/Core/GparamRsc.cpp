/*
 * Parses the game-parameter text line by line into player and boss words, hands the music volumes
 * to a sink and copies the boss values into lists ended by -1. During a load, HandleInit selects
 * the block, starts the file read and writes the defaults; HandleMain polls the file and parses
 * it; Finish records the outcome and publishes the lists. The defaults must come before the parse,
 * which overwrites just the words whose keys appear. Section, player and boss number carry over
 * from line to line, so a value key needs its section start and its name or number line ahead of
 * it.
 */
#include "Game/Core/GparamRsc.h"

#include "Game/Core/BossLinks.h"
#include "Game/Core/Characters.h"
#include "Game/Core/DataError.h"
#include "Game/Core/Game.h"
#include "Game/Core/GameMode.h"
#include "Game/Core/SoundCalls.h"
#include "Game/Core/TextScanner.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>
#include <new>
#include <string>

namespace {

bool g_paramsLoaded = false;

enum Section : int32_t { kNone = -1, kPlayer = 0, kBoss = 1, kBgm = 2 };

struct NamedIndex {
    char name[32];
    int32_t index;
};

const NamedIndex kPlayerNames[kParamCharacters] = {
    {"VARO", kCharacterVaro},     {"TEMO", kCharacterTemo},     {"ZALINE", kCharacterZaline},
    {"GORSEN", kCharacterGorsen}, {"PLINT", kCharacterPlint},   {"WESSA", kCharacterWessa},
    {"DOV", kCharacterDov},       {"TERUVI", kCharacterTeruvi}, {"OSPEL", kCharacterOspel},
    {"LORAV", kCharacterLorkav},
};

// Words of the familiar keys, in the keyword table's order.
constexpr int32_t kFamiliarWords[kKeyFamiliarCount] = {19, 21, 22, 23, 24, 29,
                                                       20, 25, 26, 27, 28, 30};

// The range is half-open: first is inside, first + count is outside.
bool InRange(int32_t k, int32_t first, int32_t count) {
    return k >= first && k < first + count;
}

// The key without its brackets, for the messages.
void KeyName(const char* key, char* out, size_t room) {
    // "[BOSS_NUM]" has 10 characters and leaves the 8 of "BOSS_NUM". The length test comes first
    // because an empty key has no last character to look at.
    size_t n = std::strlen(key);
    if (n >= 2 && key[0] == '[' && key[n - 1] == ']') {
        ++key;
        n -= 2;
    }
    // A long key is cut to leave a byte for the NUL, so room must be at least 1.
    if (n >= room) n = room - 1;
    std::memcpy(out, key, n);
    out[n] = '\0';
}

// Makes one pass over one text. It holds the block by reference and the file name by pointer, so
// both must outlive the parser.
class ParamParser {
public:
    ParamParser(const char* text, size_t size, GameParamBlock& block, int32_t gameMode,
                TrackVolumeSink sink, const char* fileName)
        : m_scan(text, size), m_block(block), m_gameMode(gameMode), m_sink(sink),
          m_fileName(fileName ? fileName : "") {}

    bool Run();

private:
    // kNext goes on with the next line and kDone ends in success. kFail means the error and its
    // position have been printed; kStop ends the parse without a message of its own. Run treats
    // both as failure and adds the file name.
    enum Step { kNext, kDone, kFail, kStop };

    Step Line();
    Step PlayerKey(int32_t word);
    Step FamiliarKey(int32_t word);
    Step BossNum();
    Step BossValue(int32_t word);
    Step BgmKey(int32_t index);

    // Returns kFail so that a caller can report and leave in one statement. The position printed
    // is where the scanner stands now, after the tokens read so far.
    Step Fail(const char* message) {
        DebugPrintf("%s", message);
        DebugPrintf("LINE: %d, COLUMN: %d. \n", m_scan.GetLine(), m_scan.GetColumn());
        return kFail;
    }
    Step FailKey(const char* key, const char* suffix) {
        char name[64];
        KeyName(key, name, sizeof name);
        DebugPrintf("Error: %s%s", name, suffix);
        DebugPrintf("LINE: %d, COLUMN: %d. \n", m_scan.GetLine(), m_scan.GetColumn());
        return kFail;
    }
    // Reads the value token: false when rejected or not a number (reported).
    bool ReadNumber() { return m_scan.ReadToken(m_value) >= 0 && m_scan.IsNumber(m_value, true); }

    TextScanner m_scan;
    GameParamBlock& m_block;
    int32_t m_gameMode;
    TrackVolumeSink m_sink;
    const char* m_fileName;
    int32_t m_section = kNone;
    // Index into the block's player records, -1 until the first [PLAYER_NAME]; [PLAYER_END] leaves
    // it as it is.
    int32_t m_player = -1;
    // Stage times 10 plus kind: 12 is the mid-boss of stage 1. It is -1 until a valid [BOSS_NUM]
    // and again after [BOSS_END].
    int32_t m_bossNumber = -1;
    char m_key[kScanTokenSize];
    char m_value[kScanTokenSize];
};

bool ParamParser::Run() {
    for (;;) {
        // Both tokens are cleared for each line, so nothing of the line before can remain in them.
        std::memset(m_key, 0, sizeof m_key);
        std::memset(m_value, 0, sizeof m_value);
        // Stays kStop when no further line or key can be read, so a text that runs out before its
        // end key counts as failed.
        Step step = kStop;
        if (m_scan.ReadLine() >= 0 && m_scan.ReadToken(m_key) >= 0) step = Line();
        if (step == kNext) continue;
        if (step == kDone) return true;
        DebugPrintf("FILE: %s \n", m_fileName);
        return false;
    }
}

// Section and marker keys are compared as strings, value keys are found by their place in the
// keyword table. A handler that needs a value reads it from the same line, after the key.
ParamParser::Step ParamParser::Line() {
    const char* key = m_key;
    if (std::strcmp(key, "[GAME_PARAMETER_START]") == 0) {
        DebugPrintf("> [GAME_PARAMETER_START] \n");
        return kNext;
    }
    if (std::strcmp(key, "[PLAYER_START]") == 0) {
        // Sections do not nest: a start key is refused while another section is open.
        if (m_section != kNone) return Fail("Error: Missing [XXX_END]\n");
        DebugPrintf("> [PLAYER_START] \n");
        m_section = kPlayer;
        return kNext;
    }
    if (std::strcmp(key, "[PLAYER_END]") == 0) {
        DebugPrintf("> [PLAYER_END] \n");
        m_section = kNone;
        return kNext;
    }
    if (std::strcmp(key, "[PLAYER_NAME]") == 0) {
        if (m_section != kPlayer) return Fail("Error: Missing [PLAYER_START]\n");
        if (m_scan.ReadToken(m_value) < 0) return kStop;
        const int32_t index = FindPlayerByName(m_value);
        // This check keeps m_player a valid index into the block's player records for the value
        // lines that follow.
        if (index < 0 || index >= kParamCharacters) return Fail("Error: Player Name \n");
        m_player = index;
        DebugPrintf("> PLAYER ID is %s\n", m_value);
        return kNext;
    }
    const int32_t k = ScanKeywordIndex(key);
    if (InRange(k, kKeyFirstPlayerValue, kKeyPlayerValueCount))
        return PlayerKey(k - kKeyFirstPlayerValue);
    // The familiar words do not run in the order of their keys, so the table maps them: the
    // seventh key of the run writes word 20.
    if (InRange(k, kKeyFirstFamiliar, kKeyFamiliarCount))
        return FamiliarKey(kFamiliarWords[k - kKeyFirstFamiliar]);
    if (std::strcmp(key, "[BOSS_START]") == 0) {
        if (m_section != kNone) return Fail("Error: Missing [XXX_END]\n");
        DebugPrintf("> [BOSS_START] \n");
        m_section = kBoss;
        return kNext;
    }
    if (std::strcmp(key, "[BOSS_END]") == 0) {
        DebugPrintf("> [BOSS_END] \n");
        m_section = kNone;
        // Forgetting the number makes the next boss section name its boss before it gives values.
        m_bossNumber = -1;
        return kNext;
    }
    if (k == kKeyBossNum) return BossNum();
    // The boss keys stand in the keyword table in the order of the record's words, so the offset
    // from the first key is the word itself.
    if (InRange(k, kKeyFirstBossValue, kBossParamWords)) return BossValue(k - kKeyFirstBossValue);
    if (std::strcmp(key, "[BGM_START]") == 0) {
        if (m_section != kNone) return Fail("Error: Missing [XXX_END]\n");
        DebugPrintf("> [BGM_START] \n");
        m_section = kBgm;
        return kNext;
    }
    if (std::strcmp(key, "[BGM_END]") == 0) {
        DebugPrintf("> [BGM_END] \n");
        m_section = kNone;
        return kNext;
    }
    if (InRange(k, kKeyFirstBgmVolume, kTrackVolumeCount)) return BgmKey(k - kKeyFirstBgmVolume);
    if (std::strcmp(key, "[GAME_PARAMETER_END]") == 0) {
        DebugPrintf("> Complete of GAME_PARAMETER_END. \n");
        return kDone;
    }
    // Empty lines, comments, numbers, operators and character names.
    return kNext;
}

// Stricter than FamiliarKey: a missing or malformed number ends the whole parse, and a negative
// one is an error.
ParamParser::Step ParamParser::PlayerKey(int32_t word) {
    if (m_section != kPlayer) return Fail("Error: Missing [PLAYER_START]\n");
    if (m_player < 0) return Fail("Error: Missing [PLAYER_NAME]\n");
    if (!ReadNumber()) return kStop;
    const int32_t value = ScanInt(m_value);
    if (value < 0) return FailKey(m_key, " Invalid number \n");
    char name[64];
    KeyName(m_key, name, sizeof name);
    DebugPrintf("> %s is %d\n", name, value);
    // Stored after every check has passed, so a refused value leaves the word as it was.
    m_block.player[m_player].words[word] = value;
    return kNext;
}

// A value that is not a number skips the line and keeps the word's earlier value; a negative
// number is accepted.
ParamParser::Step ParamParser::FamiliarKey(int32_t word) {
    if (m_section != kPlayer) return Fail("Error: Missing [PLAYER_START]\n");
    if (m_player < 0) return Fail("Error: Missing [PLAYER_NAME]\n");
    if (!ReadNumber()) return kNext;
    const int32_t value = ScanInt(m_value);
    m_block.player[m_player].words[word] = value;
    DebugPrintf("> %s is %d\n", m_key, value);
    return kNext;
}

ParamParser::Step ParamParser::BossNum() {
    if (m_section != kBoss) return Fail("Error: Missing [BOSS_START]\n");
    if (!ReadNumber()) return kNext;
    const int32_t value = ScanInt(m_value);
    // The tens must be a stage and the last digit 1 or 2: 12 passes, 13 fails on its kind and 7 on
    // its stage. BossValue relies on this when it indexes the records with stage - 1.
    if (value / 10 < 1 || value / 10 > kParamStages || value % 10 < 1 || value % 10 > 2)
        return Fail("Error: BOSS_NUM Invalid number \n");
    m_bossNumber = value;
    DebugPrintf("> %s is %d\n", m_key, value);
    return kNext;
}

// Words below kMidBossParamWords exist in both record types and go to the record of the current
// kind. The part words after them exist in the stage boss's record alone, so they are refused for
// a mid-boss, where they would lie past the end.
ParamParser::Step ParamParser::BossValue(int32_t word) {
    if (m_section != kBoss) return Fail("Error: Missing [BOSS_START]\n");
    if (m_bossNumber < 0) return Fail("Error: Missing [BOSS_NUM]\n");
    const int32_t stage = m_bossNumber / 10;
    const int32_t kind = m_bossNumber % 10; // 1 the boss, 2 the mid-boss
    if (!ReadNumber()) return kNext;
    const int32_t value = ScanInt(m_value);
    int32_t* boss = m_block.boss[stage - 1].words;
    int32_t* midBoss = m_block.midBoss[stage - 1].words;
    int32_t* record = kind == 1 ? boss : midBoss;
    if (word == kBossScore) {
        // Director's mode exchanges the two scores of stage 5, by the mode at parse time.
        if (m_gameMode != kGameModeArcade && stage == 5) record = kind == 1 ? midBoss : boss;
        // Outside arcade mode, a score under boss number 51 lands in the mid-boss record of stage
        // 5. Just the score is exchanged; the other words stay with their own kind.
        record[kBossScore] = value;
    } else if (word == kBossGauges) {
        // A negative count would make the publication write before its list.
        if (value > 6 || value < 0) return FailKey(m_key, " Invalid number \n");
        // Replaces the low 16 bits and keeps the high ones: 0x00020003 with a value of 5 becomes
        // 0x00020005.
        record[kBossGauges] =
            static_cast<int32_t>((static_cast<uint32_t>(record[kBossGauges]) & 0xFFFF0000u) |
                                 (static_cast<uint32_t>(value) & 0xFFFFu));
    } else if (word < kMidBossParamWords) {
        record[word] = value; // hit points and coins of the kind's record
    } else if (word == kBossPartsNum) {
        if (kind == 2) return Fail("Error: BOSS_PARTSNUM for MIDDLE BOSS \n");
        // Ten is the number of part values in the record, and with the closing -1 they fill a
        // published list of kPartRoom.
        if (value > 10 || value < 0) return FailKey(m_key, " Invalid number \n");
        boss[word] = value;
    } else {
        if (kind == 2) {
            static const char* const kMiddle[] = {"Error: BOSS_PARTHP for MIDDLE BOSS \n",
                                                  "Error: BOSS_PARTSCORE for MIDDLE BOSS \n",
                                                  "Error: BOSS_PARTCOIN for MIDDLE BOSS \n"};
            // The part words form three runs of ten: hit points, scores, coins. An offset of 13
            // from the first gives 13 / 10 = 1, the score message.
            return Fail(kMiddle[(word - kBossPartHp01) / 10]);
        }
        boss[word] = value;
    }
    DebugPrintf("> %s is %d\n", m_key, value);
    return kNext;
}

ParamParser::Step ParamParser::BgmKey(int32_t index) {
    if (m_section != kBgm) return Fail("Error: Missing [BGM_START]\n");
    if (!ReadNumber()) return kNext;
    const int32_t value = ScanInt(m_value);
    if (value < -100 || value > 0) return Fail("Error: BGM_VOLUME Invalid number \n");
    DebugPrintf("> ID = %02d :: %s is %d\n", index, m_key, value);
    // The file gives whole decibels from -100 to 0 and the sink takes hundredths, so -12 is passed
    // on as -1200. Without a sink the value is checked and dropped.
    if (m_sink) m_sink(index, value * 100);
    return kNext;
}

// The list needs room for count + 1 entries. A count of 0 writes just the -1, which makes an empty
// list.
void PublishList(int32_t* list, const int32_t* words, int32_t count) {
    if (!list) return;
    for (int32_t i = 0; i < count; ++i)
        list[i] = words[i];
    list[count] = -1;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The block of the Game's current index; null without a Game.
GameParamBlock* SelectedBlock() {
    Game* game = Game::Instance();
    return game ? game->GetParamBlock() : nullptr;
}
// The file's music volumes go to the music controller.
void SetMusicVolume(int32_t index, int32_t level) {
    Seams<SoundCalls>().setTrackVolume(index, level);
}

} // namespace

bool ParamsLoaded() {
    return g_paramsLoaded;
}
void SetParamsLoaded(bool loaded) {
    g_paramsLoaded = loaded;
}

void SetGameParameterDefaults(GameParamBlock& block, TrackVolumeSink setTrackVolume) {
    // Defaults of player words 0 to 10; the words from 11 on, the familiar ones among them, start
    // at 0.
    static constexpr int32_t kPlayerDefaults[11] = {37, 28, 20, 30, 25, 40, 6, 5, 6, 5, 256};
    for (PlayerParam& player : block.player) {
        for (int32_t w = 0; w < kPlayerParamWords; ++w)
            player.words[w] = w < 11 ? kPlayerDefaults[w] : 0;
    }
    // Fills just the words that both record types have, so it can be used on the shorter mid-boss
    // record too.
    auto bossHead = [](int32_t* words) {
        words[kBossScore] = 10000;
        // Sets the whole word, high half included, while the parser later replaces its low half
        // alone.
        words[kBossGauges] = 3;
        for (int32_t i = 0; i < 6; ++i) {
            words[kBossHp01 + i] = 1000;
            words[kBossCoins01 + i] = 10;
        }
    };
    for (int32_t s = 0; s < kParamStages; ++s) {
        bossHead(block.midBoss[s].words);
        int32_t* boss = block.boss[s].words;
        bossHead(boss);
        boss[kBossPartsNum] = 0;
        for (int32_t i = 0; i < 10; ++i) {
            boss[kBossPartHp01 + i] = 500;
            boss[kBossPartScore01 + i] = 10000;
            boss[kBossPartCoin01 + i] = 10;
        }
    }
    if (setTrackVolume)
        for (int32_t i = 0; i < kTrackVolumeCount; ++i)
            setTrackVolume(i, -2);
}

bool ReadGameParameters(const char* text, size_t size, GameParamBlock& block, int32_t gameMode,
                        TrackVolumeSink setTrackVolume, const char* fileName) {
    ParamParser parser(text, size, block, gameMode, setTrackVolume, fileName);
    return parser.Run();
}

bool ReadGameParameters(const char* text, size_t size, const char* fileName) {
    GameParamBlock* block = SelectedBlock();
    if (!block) return false;
    // A block was found, so there is a Game, and Instance() needs no null check here.
    const int32_t mode = Game::Instance()->GetSettings()->gameMode;
    return ReadGameParameters(text, size, *block, mode, &SetMusicVolume, fileName);
}

void SetGameParameterDefaults() {
    if (GameParamBlock* block = SelectedBlock()) SetGameParameterDefaults(*block, &SetMusicVolume);
}

int32_t FindPlayerByName(const char* name) {
    if (name[0] == '\0') return 0;
    // The comparison is case-sensitive, so "varo" gives -1. The index comes from the entry, not
    // from its place in the table.
    for (const NamedIndex& entry : kPlayerNames)
        if (std::strcmp(entry.name, name) == 0) return entry.index;
    DebugPrintf("Invalid MODE.\n");
    return -1;
}

void PublishBossTables(const GameParamBlock& block, BossParamLists& lists) {
    for (int32_t s = 0; s < kParamStages; ++s) {
        // The reader refuses counts outside the lists' room; a block filled some other
        // way is bounded here all the same.
        const int32_t* mid = block.midBoss[s].words;
        // Six values and the -1 fill a list of kListRoom, so a larger count would write past it.
        int32_t n = Clamp(GaugeCountOf(mid), 0, 6);
        // Mid-boss lists have odd indexes and stage boss lists even ones: stage 3, where s is 2,
        // uses 5 here and 4 below.
        PublishList(lists.hp[s * 2 + 1], mid + kBossHp01, n);
        PublishList(lists.coins[s * 2 + 1], mid + kBossCoins01, n);

        const int32_t* boss = block.boss[s].words;
        n = Clamp(GaugeCountOf(boss), 0, 6);
        PublishList(lists.hp[s * 2], boss + kBossHp01, n);
        PublishList(lists.coins[s * 2], boss + kBossCoins01, n);
        const int32_t m = Clamp(boss[kBossPartsNum], 0, 10);
        PublishList(lists.partHp[s], boss + kBossPartHp01, m);
        PublishList(lists.partScore[s], boss + kBossPartScore01, m);
        PublishList(lists.partCoin[s], boss + kBossPartCoin01, m);
    }
}

void PublishBossTables() {
    if (!g_paramsLoaded) return;
    const GameParamBlock* block = SelectedBlock();
    // The boss module's lists are asked for only when there is a block to copy from; a null answer
    // publishes nothing.
    BossParamLists* lists = block ? Links<BossLinks>().paramLists() : nullptr;
    if (lists) PublishBossTables(*block, *lists);
}

void GparamRsc::HandleInit(int32_t) {
    m_step = 0;
    const std::string name = GetName();
    // The index has to be set before the defaults are written below, because they go to the block
    // it selects.
    if (Game* game = Game::Instance()) game->SetParamIndex(name == "\\common\\game" ? 0 : 1);
    g_paramsLoaded = true;
    m_file.SetName((name + ".gpr").c_str());
    m_file.Read();
    // The parse waits for HandleMain, so these defaults cannot overwrite values from the file. The
    // music volumes are reset here as well.
    SetGameParameterDefaults();
    SetResult(0);
}

// Runs once per load, whether it succeeded or not. After a failed parse the block holds the
// defaults plus the values read before the stop, and these are published too.
void GparamRsc::Finish(bool parsed) {
    if (!parsed) {
        ReportDataError(m_file.GetPath().c_str());
        LoadFailed(__FILE__, __LINE__);
        m_step = -1;
    } else {
        SetState(RSC_LOADED);
        m_step = 1;
    }
    // The parser reads straight from this buffer, so it is freed only now that the parse has
    // returned.
    m_file.FreeBuffer();
    PublishBossTables();
}

// Each call does at most one step. While the file is neither failed nor done, step 0 leaves
// everything alone and the next call looks again; steps 2 and -1 do nothing.
void GparamRsc::HandleMain(int32_t) {
    switch (m_step) {
    case 0:
        if (m_file.GetState() == FILE_FAILED) {
            Finish(false);
        } else if (m_file.GetState() == FILE_DONE) {
            // A container the I/O manager refused hands over no text.
            const char* text = static_cast<const char*>(m_file.GetData());
            const int32_t size = m_file.GetSize();
            // Missing or empty text counts as a failed load, and the order of the tests keeps a
            // null pointer from the parser.
            Finish(text && size > 0 &&
                   ReadGameParameters(text, static_cast<size_t>(size), m_file.GetName().c_str()));
        }
        break;
    case 1:
        // The kill is left to the call after the parse, and step 2 keeps it from being repeated.
        Kill(0);
        m_step = 2;
        break;
    default:
        break;
    }
}

void GparamRsc::HandleDispose(int32_t) {
    SetState(RSC_IDLE);
}

SRsc* CreateGparamRsc() {
    return new (std::nothrow) GparamRsc;
}

// The reverse of the parser's mapping: the plain words are an offset from the first key, the
// familiar ones are searched for in the table. Word 20 is found at place 6.
const char* PlayerParamKey(int32_t word) {
    if (word >= 0 && word < kKeyPlayerValueCount) return ScanKeyword(kKeyFirstPlayerValue + word);
    for (int32_t i = 0; i < kKeyFamiliarCount; ++i)
        if (kFamiliarWords[i] == word) return ScanKeyword(kKeyFirstFamiliar + i);
    return nullptr;
}

const char* BossParamKey(int32_t word) {
    return word >= 0 && word < kBossParamWords ? ScanKeyword(kKeyFirstBossValue + word) : nullptr;
}

const char* BgmVolumeKey(int32_t index) {
    return index >= 0 && index < kTrackVolumeCount ? ScanKeyword(kKeyFirstBgmVolume + index)
                                                   : nullptr;
}

// The pointers lead into this object, so they hold only while it lives and stays where it is.
BossParamLists BossListStorage::Lists() {
    BossParamLists lists;
    for (int32_t b = 0; b < BossParamLists::kBosses; ++b) {
        lists.hp[b] = hp[b];
        lists.coins[b] = coins[b];
    }
    for (int32_t s = 0; s < kParamStages; ++s) {
        lists.partHp[s] = partHp[s];
        lists.partScore[s] = partScore[s];
        lists.partCoin[s] = partCoin[s];
    }
    return lists;
}
