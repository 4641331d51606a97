/*
 * Keeps one sorted list of at most ten plays for each mode and slot, and moves those lists between
 * memory, the save file and a text dump. Loading a file, building the defaults and entering a new
 * play go through Insert, which finds the place of an entry and so holds the order. ListIndex
 * turns mode and slot into a list number and refuses pairs outside the tables, so its callers need
 * no other check of them. LoadData leaves ten entries in each list, from the file or from the
 * defaults.
 */
#include "Game/Core/Ranking.h"

#include "Game/Core/PackedSave.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

Ranking* Ranking::s_instance = nullptr;

namespace {

// The default names; pieces 30..59 repeat 20..29.
const char kNamePieces[30][8] = {
    "TAVO", "RUNK", "PELK", "DASK", "LUNE", "TAVO", "RUNK", "PELK", "DASK", "LUNE",
    "TAVO", "RUNK", "PELK", "DASK", "LUNE", "TAVO", "RUNK", "PELK", "DASK", "LUNE",
    "TAVO", "RUNK", "PELK", "DASK", "LUNE", "MIRU", "KOLT", "FENN", "BRAE", "ORIS",
};
// Index 30, the highest the defaults ask for (21 + 9), wraps to piece 20, "TAVO".
const char* NamePiece(int32_t i) {
    return kNamePieces[i < 30 ? i : 20 + (i - 30) % 10];
}

// Low half / high half: the two characters of each default duet entry.
constexpr uint32_t kDefaultPairs[kRankListSize] = {
    0x10000, 0x30002, 0x50004, 0x70006, 0x60008, 0x10000, 0x30002, 0x50004, 0x70006, 0x60008,
};

const char* const kModeNames[kRankModes] = {"EASY", "NORMAL", "EXTREAM"};
// The order follows RankSlotOfCharacter: the ten characters of variant 0, the ten of variant 1,
// then the duet slot.
const char* const kSlotNames[kRankSlots] = {
    "VARO-1",   "TEMO-1",  "ZALINE-1", "GORSEN-1", "PLINT-1", "WESSA-1",  "DOV-1",
    "TERUVI-1", "OSPEL-1", "LORKAV-1", "VARO-2",   "TEMO-2",  "ZALINE-2", "GORSEN-2",
    "PLINT-2",  "WESSA-2", "DOV-2",    "TERUVI-2", "OSPEL-2", "LORKAV-2", "DUET",
};

int32_t ListIndex(int32_t mode, int32_t slot) {
    if (mode < 0 || mode >= kRankModes || slot < 0 || slot >= kRankSlots) return -1;
    // The last pair, mode 2 and slot 20, gives 2 * 21 + 20 = 62, the end of the 63 lists.
    return mode * kRankSlots + slot;
}

// Names are read as at most 7 characters and a NUL, characters as a slot or -1 and the
// class as one of the 16, whatever the file held, so that the screens that show them stay
// inside their tables.
void SanitizeEntry(RankEntry& e) {
    e.name1[7] = '\0';
    e.name2[7] = '\0';
    if (e.rankChar1 < -1 || e.rankChar1 >= kRankCharacters) e.rankChar1 = -1;
    if (e.rankChar2 < -1 || e.rankChar2 >= kRankCharacters) e.rankChar2 = -1;
    if (e.classIndex < 0) e.classIndex = 0;
    if (e.classIndex >= kRankClasses) e.classIndex = kRankClasses - 1;
}

} // namespace

// A strict order: two plays equal in all eight fields give false both ways round, which is what
// lets Insert walk past ties.
bool RankEntryGreater(const RankEntry& a, const RankEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.x8Actions != b.x8Actions) return a.x8Actions > b.x8Actions;
    if (a.bombsUsed != b.bombsUsed) return a.bombsUsed < b.bombsUsed;
    if (a.x8BossKills != b.x8BossKills) return a.x8BossKills > b.x8BossKills;
    if (a.reachedStage != b.reachedStage) return a.reachedStage > b.reachedStage;
    if (a.x8Coins != b.x8Coins) return a.x8Coins > b.x8Coins;
    if (a.continues != b.continues) return a.continues < b.continues;
    return a.damageTimes < b.damageTimes;
}

// Names, class and characters take no part, just as in the ordering above.
bool RankEntryEqual(const RankEntry& a, const RankEntry& b) {
    return a.damageTimes == b.damageTimes && a.continues == b.continues && a.x8Coins == b.x8Coins &&
           a.reachedStage == b.reachedStage && a.x8Actions == b.x8Actions &&
           a.x8BossKills == b.x8BossKills && a.bombsUsed == b.bombsUsed && a.score == b.score;
}

int32_t RankModeOfPlayMode(int32_t playMode) {
    switch (playMode) {
    case 2:
        return 0;
    case 3:
    case 4:
    case 5:
        return 2;
    default:
        return 1;
    }
}

int32_t RankSlotOfCharacter(int32_t id) {
    // Id 5 is character 2 in variant 1: 1 * 10 + 2 = slot 12.
    return (id % 2) * 10 + id / 2;
}

int32_t RankSlotOfPair(int32_t characterId1, int32_t characterId2) {
    // If both are -1, the arithmetic gives slot -10, which ListIndex refuses, so no list is
    // touched.
    if (characterId1 == -1) return RankSlotOfCharacter(characterId2);
    if (characterId2 == -1) return RankSlotOfCharacter(characterId1);
    return kRankDuetSlot;
}

Ranking::Ranking() {
    s_instance = this;
}

Ranking::~Ranking() {
    // A later Ranking may have registered itself meanwhile; its pointer must survive the end of
    // this one.
    if (s_instance == this) s_instance = nullptr;
}

void Ranking::ClearLists() {
    // Resetting the counts is enough, since GetEntry gives out nothing at or past the count.
    for (List& list : m_lists)
        list.count = 0;
}

int32_t Ranking::Insert(int32_t mode, int32_t slot, const RankEntry& entry) {
    const int32_t index = ListIndex(mode, slot);
    if (index < 0) return kRankListSize;
    List& list = m_lists[index];
    // A stable sort keeps the newer of equal entries behind the older ones: the new copy
    // goes before the first entry it ranks above.
    int32_t at = 0;
    // With scores 900, 700, 700 in the list, a 700 that ties in the other fields too stops at 3,
    // behind its equals.
    while (at < list.count && !RankEntryGreater(entry, list.entries[at]))
        ++at;
    // Position 10 comes up just when the list is full and its last entry is not beaten.
    if (at >= kRankListSize) return kRankListSize;
    // Moving from the end keeps an entry from being overwritten before it is copied. In a full
    // list the tenth goes to the spare eleventh place.
    for (int32_t i = list.count; i > at; --i)
        list.entries[i] = list.entries[i - 1];
    list.entries[at] = entry;
    // The stored copy is corrected, not the caller's entry.
    SanitizeEntry(list.entries[at]);
    // At ten the count stays, which drops the entry pushed into the spare place.
    if (list.count < kRankListSize) ++list.count;
    // The position of the copy itself, so that the name entry writes its own entry and
    // never the name of an older one that ties with it.
    return at;
}

RankEntry* Ranking::GetEntry(int32_t mode, int32_t slot, int32_t n) {
    const int32_t index = ListIndex(mode, slot);
    if (index < 0 || n < 0 || n >= m_lists[index].count) return nullptr;
    // The pointer is to a place, not a play: a later Insert in this list can shift another entry
    // under it. Changing a ranking field through it does not sort the list again.
    return &m_lists[index].entries[n];
}

const RankEntry* Ranking::GetEntry(int32_t mode, int32_t slot, int32_t n) const {
    // The other overload changes nothing in the object, so dropping const here has no effect on
    // it.
    return const_cast<Ranking*>(this)->GetEntry(mode, slot, n);
}

int32_t Ranking::GetCount(int32_t mode, int32_t slot) const {
    const int32_t index = ListIndex(mode, slot);
    return index < 0 ? 0 : m_lists[index].count;
}

void Ranking::SetLastResult(int32_t slot, int32_t position, int32_t value, int32_t rankClass) {
    m_lastSlot = slot;
    m_lastPosition = position;
    m_lastValue = value;
    m_lastClass = rankClass;
}

void Ranking::LoadDefaults() {
    ClearLists();
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < kRankListSize; ++n) {
                RankEntry e{};
                e.reachedStage = 11;
                e.x8Actions = (m + 1) * 12345;
                // The score grows with n, so each Insert lands at the top and n = 9 ends up first:
                // mode 1, slot 3 leads with 45000 + 1000000 + 3 + 10000 = 1055003.
                e.score = static_cast<uint32_t>(n * 5000 + m * 1000000 + s + 10000);
                if (s < kRankDuetSlot) {
                    std::memcpy(e.name1, NamePiece(n), 8);
                    // Even n fills the player-1 side and odd n the other, so IsDuet is false for
                    // these entries.
                    e.rankChar1 = n % 2 == 0 ? s : -1;
                    e.rankChar2 = n % 2 == 0 ? -1 : s;
                } else {
                    std::memcpy(e.name1, NamePiece(20 + n), 8);
                    std::memcpy(e.name2, NamePiece(21 + n), 8);
                    // 0x30002 splits into character 2 on the first side and 3 on the second.
                    e.rankChar1 = static_cast<int32_t>(kDefaultPairs[n] & 0xFFFF);
                    e.rankChar2 = static_cast<int32_t>(kDefaultPairs[n] >> 16);
                }
                Insert(m, s, e);
            }
    DebugPrintf("Ranking::LoadData() -- default loading OK\n");
}

int32_t Ranking::LoadData(const char* path) {
    ClearLists();
    std::vector<uint8_t> body(kRankingFileSize);
    if (!LoadPackedSave(path, kRankingTag, body.data(), kRankingFileSize)) {
        LoadDefaults();
        return 0;
    }
    const uint8_t* p = body.data();
    // Records lie by mode, slot and place, 60 bytes each, so mode 1 starts at byte 210 * 60 =
    // 12600. Save walks the same order; a change to one loop needs the same change in the other.
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < kRankListSize; ++n, p += sizeof(RankEntry)) {
                RankEntry e;
                std::memcpy(&e, p, sizeof e);
                // Insert sorts and corrects what was read, so the order in the file matters just
                // between ties.
                Insert(m, s, e);
            }
    return 0;
}

int32_t Ranking::Save(const char* path) {
    // The zero fill gives places without an entry a record of zeros, which LoadData reads as a
    // play of score 0. The pointer advances for them too, so later records keep their offsets.
    std::vector<uint8_t> body(kRankingFileSize, 0);
    uint8_t* p = body.data();
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < kRankListSize; ++n, p += sizeof(RankEntry))
                if (const RankEntry* e = GetEntry(m, s, n)) std::memcpy(p, e, sizeof *e);
    uint32_t stored = 0;
    std::string reason;
    if (SavePackedSave(path, kRankingTag, body.data(), kRankingFileSize, &stored, &reason)) {
        DebugPrintf("Ranking::Save file save(%d/%d)OK\n", static_cast<int32_t>(stored),
                    static_cast<int32_t>(kRankingFileSize));
    } else {
        // The step that failed may be another than the opening: the cause comes first, under
        // the fixed line's name, so that the fixed line every build prints after it reads
        // as the same failure and not a second one.
        DebugTrace("%s(%d) : %s : %s\n", __FILE__, __LINE__,
                   "ranking not saved (Ranking::Save file open error)", reason.c_str());
        DebugPrintf("Ranking::Save file open error\n");
    }
    // The value is 1 after a failure as well; the debug output is what tells the two apart.
    return 1;
}

void DumpRanking(const Ranking& ranking, const char* path) {
    FILE* fp = OpenSaveFile(path, "w");
    if (!fp) return;
    for (int32_t m = 0; m < kRankModes; ++m) {
        std::fprintf(fp, "Mode : %s\n", kModeNames[m]);
        for (int32_t s = 0; s < kRankSlots; ++s) {
            std::fprintf(fp, "\tChar : %s\n", kSlotNames[s]);
            for (int32_t n = 0; n < kRankListSize; ++n) {
                const RankEntry* e = ranking.GetEntry(m, s, n);
                // A list with fewer than ten entries yields fewer lines.
                if (!e) continue;
                if (s == kRankDuetSlot)
                    std::fprintf(fp, "\t\t%d : %2d %2d %4d %d %4d %2d %2d %12d %s&%s\n", n,
                                 e->damageTimes, e->continues, e->x8Coins, e->reachedStage,
                                 e->x8Actions, e->x8BossKills, e->bombsUsed,
                                 static_cast<int32_t>(e->score), e->name1, e->name2);
                else
                    std::fprintf(fp, "\t\t%d : %2d %2d %4d %d %4d %2d %2d %12d %s\n", n,
                                 e->damageTimes, e->continues, e->x8Coins, e->reachedStage,
                                 e->x8Actions, e->x8BossKills, e->bombsUsed,
                                 static_cast<int32_t>(e->score), e->name1);
            }
        }
        for (int32_t i = 0; i < 66; ++i)
            std::fputc('-', fp);
        std::fputc('\n', fp);
    }
    std::fclose(fp);
}
