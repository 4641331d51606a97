/*
 * Checks the result lists from insertion and ordering through saving and loading to the text dump.
 * Each mode and slot has its own list of up to ten entries, best first, and Insert returns the
 * zero-based place, or 10 if the entry was not taken. The file tests run inside a temporary
 * directory, because the ranking file has a relative path. A missing or damaged file loads as a
 * full default table, so after a load every list holds ten entries. The insertion tests start from
 * a Ranking that was never loaded, whose lists are empty.
 */
#include "Game/Core/Ranking.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Io/PackCrc32.h"
#include "Vrek/Io/PackFile.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Host/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace {

// Fields not named here are zero, so two entries differ only in the keys passed in. The characters
// describe a result of the first side alone: 0 there and -1 for the second.
RankEntry Entry(uint32_t score, int32_t x8Actions = 0, int32_t bombs = 0) {
    RankEntry e{};
    e.score = score;
    e.x8Actions = x8Actions;
    e.bombsUsed = bombs;
    e.rankChar1 = 0;
    e.rankChar2 = -1;
    return e;
}

std::vector<uint32_t> Scores(const Ranking& r, int32_t mode, int32_t slot) {
    std::vector<uint32_t> out;
    for (int32_t n = 0; n < kRankListSize; ++n)
        if (const RankEntry* e = r.GetEntry(mode, slot, n)) out.push_back(e->score);
    return out;
}

class RankingFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_cwd.Ok());
        // Only the directory is made; the ranking file itself is missing until a test saves or
        // writes one.
        ASSERT_EQ(mkdir("Data", 0755), 0);
    }
    std::string Read() const { return m_dir.ReadFile("Data/k3rnk.dat"); }

    // The order of these members matters: the working directory is taken from m_dir, and
    // destruction runs backwards, so m_cwd goes before the directory it points into.
    testhost::TempDir m_dir{"ranking"};
    testhost::ScopedCwd m_cwd{m_dir.Path()};
    std::unique_ptr<Ranking> m_ranking = std::make_unique<Ranking>();
};

bool SameLists(const Ranking& a, const Ranking& b) {
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            for (int32_t n = 0; n < kRankListSize; ++n) {
                const RankEntry* x = a.GetEntry(m, s, n);
                const RankEntry* y = b.GetEntry(m, s, n);
                // A place missing on either side counts as a difference, even if it is missing on
                // both, so this suits only full lists. The entries are compared byte by byte,
                // including what follows the end of a name.
                if (!x || !y || std::memcmp(x, y, sizeof *x) != 0) return false;
            }
    return true;
}

} // namespace

TEST_F(RankingFile, MissingFileGivesTheDefaultTable) {
    EXPECT_EQ(m_ranking->LoadData(), 0);
    for (int32_t m = 0; m < kRankModes; ++m)
        for (int32_t s = 0; s < kRankSlots; ++s)
            ASSERT_EQ(m_ranking->GetCount(m, s), 10);
    // Entry n scores 5000 * n + 10000 in the first list, and n = 9 stands at the top: 45000 +
    // 10000 = 55000.
    EXPECT_EQ(Scores(*m_ranking, 0, 0), (std::vector<uint32_t>{55000, 50000, 45000, 40000, 35000,
                                                               30000, 25000, 20000, 15000, 10000}));
    const RankEntry* top = m_ranking->GetEntry(2, 5, 0);
    // The mode adds a million each and the slot its own number: 45000 + 2000000 + 5 + 10000 =
    // 2055005. No two default lists therefore have the same scores.
    EXPECT_EQ(top->score, 9u * 5000 + 2000000 + 5 + 10000);
    EXPECT_EQ(top->x8Actions, 3 * 12345);
    EXPECT_EQ(top->reachedStage, 11);
    EXPECT_STREQ(top->name1, "LUNE"); // n = 9
    EXPECT_EQ(top->rankChar1, -1);    // odd n: the player-2 side
    EXPECT_EQ(top->rankChar2, 5);
    const RankEntry* last = m_ranking->GetEntry(2, 5, 9);
    EXPECT_STREQ(last->name1, "TAVO");
    EXPECT_EQ(last->rankChar1, 5);
    EXPECT_EQ(last->rankChar2, -1);
    // The duet list: names from pieces 20 + n and 21 + n, characters from the pair table.
    const RankEntry* duetTop = m_ranking->GetEntry(1, 20, 0); // n = 9
    EXPECT_STREQ(duetTop->name1, "ORIS");
    EXPECT_STREQ(duetTop->name2, "TAVO") << "piece 30 repeats piece 20";
    EXPECT_EQ(duetTop->rankChar1, 8);
    EXPECT_EQ(duetTop->rankChar2, 6);
    const RankEntry* duetLast = m_ranking->GetEntry(1, 20, 9); // n = 0
    EXPECT_STREQ(duetLast->name1, "TAVO");
    EXPECT_STREQ(duetLast->name2, "RUNK");
    EXPECT_EQ(duetLast->rankChar1, 0);
    EXPECT_EQ(duetLast->rankChar2, 1);
    // A place past the tenth and a mode past the third give null.
    EXPECT_EQ(m_ranking->GetEntry(0, 0, 10), nullptr);
    EXPECT_EQ(m_ranking->GetEntry(3, 0, 0), nullptr);
}

TEST_F(RankingFile, SaveThenLoadGivesTheSameLists) {
    m_ranking->LoadData();
    // The score has its top bit set, so it takes first place only if it is handled as unsigned all
    // the way.
    RankEntry e = Entry(0x90000000u, 3, 1);
    std::strcpy(e.name1, "ABC");
    e.reachedStage = 61;
    e.classIndex = 9;
    EXPECT_EQ(m_ranking->Insert(1, 4, e), 0);
    EXPECT_EQ(m_ranking->Save(), 1);
    const std::string file = Read();
    const PackedFileHeader h = PackReadHeader(reinterpret_cast<const uint8_t*>(file.data()));
    EXPECT_EQ(h.tag, 0x0101);
    // 3 modes of 21 slots with 10 entries of 60 bytes: 3 * 21 * 10 * 60 = 37800.
    EXPECT_EQ(h.rawLength, 37800u);

    Ranking again;
    again.LoadData();
    EXPECT_TRUE(SameLists(*m_ranking, again));
    EXPECT_STREQ(again.GetEntry(1, 4, 0)->name1, "ABC");
    EXPECT_EQ(again.GetEntry(1, 4, 0)->classIndex, 9);
}

TEST_F(RankingFile, DamagedFilesLoadDefaultsAndStayUntouched) {
    m_ranking->LoadData();
    m_ranking->Insert(0, 0, Entry(999999));
    m_ranking->Save();
    const std::string good = Read();
    Ranking defaults;
    // No file has this name, so the object holds the plain default table to compare with.
    defaults.LoadData("Data\\none.dat");

    std::vector<std::string> damaged;
    // Twelve bytes end before the tag, which sits at bytes 14 and 15; the next case lacks just the
    // last byte.
    damaged.push_back(good.substr(0, 12));
    damaged.push_back(good.substr(0, good.size() - 1));
    {
        std::string v = good;
        // One flipped bit keeps the length, so a size check alone would accept this file.
        v[v.size() / 2] ^= 0x40;
        damaged.push_back(v);
    }
    {
        std::string v = good;
        // The tag is stored low byte first, so 01 03 reads as 0x0301.
        v[14] = 0x01; // tag 0x0301, the settings' tag
        v[15] = 0x03;
        damaged.push_back(v);
    }
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(m_dir.WriteFile("Data/k3rnk.dat", bytes));
        // A fresh object per case, so no entries from an earlier load can hide a failure.
        Ranking r;
        EXPECT_EQ(r.LoadData(), 0);
        EXPECT_TRUE(SameLists(r, defaults));
        // Loading must not write the defaults back over a file it could not read.
        EXPECT_EQ(Read(), bytes);
    }
}

namespace {
// Global because the sinks are lambdas without captures and can reach only static data.
std::string g_log;
} // namespace

// A save that cannot be written says first which step failed on which file and why,
// under the fixed line's name, and then the fixed line itself, last, with nothing between.
TEST_F(RankingFile, AFailedSaveGivesItsCauseBeforeTheOpenErrorLine) {
    m_ranking->LoadData();
    // A file inside it makes k3rnk.dat.tmp a directory, so the save cannot open that name for
    // writing.
    ASSERT_TRUE(m_dir.WriteFile("Data/k3rnk.dat.tmp/inside", std::string("x")));
    g_log.clear();
    // Both outputs go into one string, which is what makes their order checkable.
    SetDebugPrintfSink([](const char* t) { g_log += t; });
    const plat::DebugSink previous = plat::SetDebugSink([](const char* t) { g_log += t; });
    // The return value is 1, as after a successful save; the failure shows only in the log.
    EXPECT_EQ(m_ranking->Save(), 1);
    // The sinks are put back before the first ASSERT, which could leave the test early and keep
    // them installed.
    SetDebugPrintfSink(nullptr);
    plat::SetDebugSink(previous);
    const size_t at = g_log.find("ranking not saved (Ranking::Save file open error) : ");
    ASSERT_NE(at, std::string::npos) << g_log;
    const size_t end = g_log.find("k3rnk.dat.tmp: Is a directory\n", at);
    ASSERT_NE(end, std::string::npos) << g_log;
    // Compares everything up to the end of the log, so an extra line between or after the two
    // would fail.
    EXPECT_EQ(g_log.substr(end), "k3rnk.dat.tmp: Is a directory\nRanking::Save file open error\n")
        << g_log;
    // The real file name must not appear when the temporary one could not be written.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("Data/k3rnk.dat")));
}

TEST_F(RankingFile, LoadedEntriesAreKeptInsideTheirTables) {
    // The entries not filled in below are all zero, yet they still count as entries after the
    // load.
    std::vector<uint8_t> body(37800, 0);
    RankEntry e = Entry(5);
    // Fills the name to its end; loading has to cut it to seven characters and a terminator.
    std::memset(e.name1, 'A', 8); // no terminator
    e.rankChar1 = 77;
    e.rankChar2 = -9;
    e.classIndex = 99;
    std::memcpy(body.data(), &e, sizeof e);
    // Two more of list 0: a negative class and the duet slot's number as a character.
    RankEntry f = Entry(4);
    f.classIndex = -3;
    // 20 is one past the last character and becomes -1, while 19 is still valid. The class is
    // limited to 0 to 15 instead, so 99 becomes 15 and -3 becomes 0.
    f.rankChar1 = 20;
    f.rankChar2 = 19;
    // 60 bytes is the size of one entry, so this is the second place of the first list.
    std::memcpy(body.data() + 60, &f, sizeof f);
    // Packed with the ranking's own tag, so the file is accepted and the limits on single fields
    // are what gets tested.
    const std::vector<uint8_t> file = PackFileBuild(body.data(), 37800, 0x0101);
    ASSERT_TRUE(m_dir.WriteFile("Data/k3rnk.dat", file.data(), file.size()));
    m_ranking->LoadData();
    const RankEntry* top = m_ranking->GetEntry(0, 0, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->score, 5u);
    EXPECT_EQ(std::strlen(top->name1), 7u);
    EXPECT_EQ(top->rankChar1, -1);
    EXPECT_EQ(top->rankChar2, -1);
    EXPECT_EQ(top->classIndex, 15);
    const RankEntry* second = m_ranking->GetEntry(0, 0, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->classIndex, 0);
    EXPECT_EQ(second->rankChar1, -1);
    EXPECT_EQ(second->rankChar2, 19);
    EXPECT_EQ(m_ranking->GetCount(0, 0), 10) << "every list holds ten entries after a load";
}

TEST(RankingInsert, OrderAndPositions) {
    Ranking r;
    for (uint32_t s : {100u, 200u, 300u})
        r.Insert(0, 0, Entry(s));
    EXPECT_EQ(Scores(r, 0, 0), (std::vector<uint32_t>{300, 200, 100}));
    // Equal scores: more x8 actions first, then fewer bombs.
    EXPECT_EQ(r.Insert(0, 0, Entry(200, 5)), 1);
    EXPECT_EQ(r.Insert(0, 0, Entry(200, 5, 2)), 2);
    EXPECT_EQ(r.Insert(0, 0, Entry(200, 5, 1)), 2);
    EXPECT_EQ(r.GetEntry(0, 0, 2)->bombsUsed, 1);
    EXPECT_EQ(r.GetEntry(0, 0, 3)->bombsUsed, 2);
    // The score compares unsigned.
    EXPECT_EQ(r.Insert(0, 0, Entry(0x80000000u)), 0);
    EXPECT_EQ(r.Insert(1, 0, Entry(1)), 0) << "lists are separate";
    // Slots end at 20 and modes start at 0; a list outside them gives 10, the same answer as an
    // entry that did not make it.
    EXPECT_EQ(r.Insert(0, 21, Entry(1)), 10);
    EXPECT_EQ(r.Insert(-1, 0, Entry(1)), 10);
}

TEST(RankingInsert, FullListDropsTheLastAndRefusesTheLowest) {
    Ranking r;
    // Goes in from the lowest up, so each entry lands at the top and the list ends as 100 down to
    // 10.
    for (uint32_t s = 1; s <= 10; ++s)
        r.Insert(2, 20, Entry(s * 10));
    const std::vector<uint32_t> before = Scores(r, 2, 20);
    EXPECT_EQ(r.Insert(2, 20, Entry(5)), 10);
    EXPECT_EQ(Scores(r, 2, 20), before) << "a result below all ten changes nothing";
    EXPECT_EQ(r.Insert(2, 20, Entry(10)), 10) << "equal to the last: it stays behind it";
    // Five scores, 100 to 60, stay ahead of 55; the 10 drops out and 20 becomes the last.
    EXPECT_EQ(r.Insert(2, 20, Entry(55)), 5);
    EXPECT_EQ(r.GetCount(2, 20), 10);
    EXPECT_EQ(Scores(r, 2, 20).back(), 20u);
}

TEST(RankingInsert, TiedResultsKeepEachNameOnItsOwnEntry) {
    Ranking r;
    RankEntry older = Entry(5000, 1, 1);
    std::strcpy(older.name1, "OLD");
    r.Insert(0, 3, Entry(9000));
    r.Insert(0, 3, older);
    // A new result equal on all eight keys goes behind the older one, and the position
    // returned is its own, so the name entry writes there.
    const int32_t pos = r.Insert(0, 3, Entry(5000, 1, 1));
    ASSERT_EQ(pos, 2);
    std::strcpy(r.GetEntry(0, 3, pos)->name1, "NEW");
    EXPECT_STREQ(r.GetEntry(0, 3, 1)->name1, "OLD");
    EXPECT_STREQ(r.GetEntry(0, 3, 2)->name1, "NEW");
    EXPECT_TRUE(RankEntryEqual(*r.GetEntry(0, 3, 1), *r.GetEntry(0, 3, 2)));
    // Neither of two equal entries is greater, which is what keeps the older one ahead.
    EXPECT_FALSE(RankEntryGreater(*r.GetEntry(0, 3, 1), *r.GetEntry(0, 3, 2)));
}

TEST(RankingInsert, EveryKeyDecidesInItsOrder) {
    // Each row: a pair that differs first in one key; a must rank above b.
    auto base = [] {
        RankEntry e{};
        e.score = 100;
        e.x8Actions = 5;
        e.bombsUsed = 5;
        e.x8BossKills = 5;
        e.reachedStage = 21;
        e.x8Coins = 5;
        e.continues = 5;
        e.damageTimes = 5;
        return e;
    };
    std::vector<std::pair<RankEntry, RankEntry>> rows;
    for (int k = 0; k < 8; ++k) {
        // In row k, a is better by one step in key k, and b is better in the next key. Comparing
        // the keys in the wrong order would therefore put b first. Bombs, continues and damage
        // count the other way round: the lower value is better.
        RankEntry a = base(), b = base();
        switch (k) {
        case 0:
            a.score = 101;
            b.x8Actions = 9;
            break;
        case 1:
            a.x8Actions = 6;
            b.bombsUsed = 0;
            break;
        case 2:
            a.bombsUsed = 4;
            b.x8BossKills = 9;
            break;
        case 3:
            a.x8BossKills = 6;
            b.reachedStage = 61;
            break;
        case 4:
            a.reachedStage = 22;
            b.x8Coins = 9;
            break;
        case 5:
            a.x8Coins = 6;
            b.continues = 0;
            break;
        case 6:
            a.continues = 4;
            b.damageTimes = 0;
            break;
        // The last key has no later one to set against it, so b stays at the base values.
        case 7:
            a.damageTimes = 4;
            break;
        }
        EXPECT_TRUE(RankEntryGreater(a, b)) << k;
        EXPECT_FALSE(RankEntryGreater(b, a)) << k;
    }
    RankEntry a = base(), b = base();
    b.rankChar1 = 3;
    std::strcpy(b.name1, "X");
    EXPECT_TRUE(RankEntryEqual(a, b)) << "characters and names are not compared";
}

TEST(RankingSlots, ModesAndSlots) {
    // Pairs of play mode and ranking mode. Modes 3, 4 and 5 share list mode 2, and 9 gives the
    // same mode as 1 and 6.
    const int32_t modes[][2] = {{0, 1}, {1, 1}, {2, 0}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {9, 1}};
    for (const auto& m : modes)
        EXPECT_EQ(RankModeOfPlayMode(m[0]), m[1]) << m[0];
    // -1 means that side did not play, so the other side's character picks the slot; two
    // characters always share the duet slot 20.
    EXPECT_EQ(RankSlotOfPair(-1, 5), 12);
    EXPECT_EQ(RankSlotOfPair(4, -1), 2);
    EXPECT_EQ(RankSlotOfPair(19, -1), 19);
    EXPECT_EQ(RankSlotOfPair(0, 5), 20);
    // The slots checked here fit half the character number, plus ten if it is odd: 16 gives 8, 17
    // gives 8 + 10 = 18.
    EXPECT_EQ(RankSlotOfCharacter(16), 8);
    EXPECT_EQ(RankSlotOfCharacter(17), 18);
}

TEST(RankingSlots, LastResultAndInstance) {
    {
        Ranking r;
        EXPECT_EQ(Ranking::Instance(), &r);
        // Before any result the last position is 20, which is neither a place in a list nor the 10
        // of a refused entry.
        EXPECT_EQ(r.GetLastPosition(), 20);
        r.SetLastResult(12, 3, 0, 4);
        EXPECT_EQ(r.GetLastSlot(), 12);
        EXPECT_EQ(r.GetLastPosition(), 3);
    }
    // The destructor clears the instance pointer, so it does not point at the dead object after
    // the block.
    EXPECT_EQ(Ranking::Instance(), nullptr);
}

TEST_F(RankingFile, DumpWritesEveryListAsText) {
    m_ranking->LoadData();
    DumpRanking(*m_ranking, "Data\\dump.txt");
    const std::string text = m_dir.ReadFile("Data/dump.txt");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text.
    EXPECT_EQ(text.rfind("Mode : EASY\n\tChar : VARO-1\n\t\t0 :  0  0    0 11 12345  0  0 "
                         "       55000 LUNE\n",
                         0),
              0u)
        << text.substr(0, 200);
    // The first mode's duet list has slot 20, hence 55020 at its top; both names are joined by an
    // ampersand.
    EXPECT_NE(
        text.find("\tChar : DUET\n\t\t0 :  0  0    0 11 12345  0  0        55020 ORIS&TAVO\n"),
        std::string::npos);
    EXPECT_NE(text.find("\tChar : LORKAV-2\n"), std::string::npos);
    // The line of 66 dashes stands between the modes.
    EXPECT_NE(text.find(std::string(66, '-') + "\nMode : NORMAL\n"), std::string::npos);
}
