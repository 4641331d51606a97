#include "tools/datakit/lib/StandInEnemies.h"

#include "Game/Core/RandUnit.h"
#include "tests/Game/Stage/WaveFixture.h"
#include "tests/Host/RscHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// "Root/ZR/stage1.zr" -> "\ZR\stage1".
std::string ResourceName(const std::string& path) {
    // Drops the four characters of "Root" and the three of ".zr" but keeps the slash between: the
    // 17 characters of "Root/ZR/stage1.zr" leave the 10 of "/ZR/stage1". The path must have at
    // least those seven characters, as the length is unsigned.
    std::string name = path.substr(4, path.size() - 4 - 3);
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// Every definition reachable from the two entry lists, in walking order.
std::vector<const ZakoDef*> ReachableDefs(const ZakoRsc& rsc) {
    // A definition shared by several groups appears once for each use. Entries without a group and
    // groups without a definition add nothing.
    std::vector<const ZakoDef*> out;
    for (int32_t l = 0; l < 2; ++l)
        for (const EntryRecord* e = rsc.GetEntryList(l); e->Code() != EntryRecord::kEnd; ++e)
            for (const GroupEntry* g = e->Group(); g && g->Frame() != GroupEntry::kEnd; ++g)
                if (g->Def()) out.push_back(g->Def());
    return out;
}

// A placement flag 1..6, or 0 for a plain position.
int32_t Placement(int32_t word) {
    // The flag sits in bits 16 to 19, so 0x00050000 gives 5. A small negative position sets those
    // bits too: -120 is 0xFFFFFF88 and yields 15, which the range test turns back into 0.
    const int32_t flag = (word >> 16) & 15;
    return flag >= 1 && flag <= 6 ? flag : 0;
}

} // namespace

// Every kit file through the game's resource manager, from a Data folder the kit wrote.
TEST(StandInEnemies, EveryFileLoadsWithTheRecordsItsUsersNeed) {
    testhost::RscHost host("zr-kit");
    ASSERT_TRUE(host.Start());
    ASSERT_EQ(WriteStandInEnemies(host.DataPath()), 0);
    SRscMan& rsc = host.Rsc();
    rsc.RegisterType(RscTag("ZAK"), CreateZakoRsc);

    const std::vector<StandInEnemyFile> files = StandInEnemyFiles();
    EXPECT_EQ(files.size(), 27u);
    // Keys are case-sensitive, so the name tables below must spell each file as the kit does. An
    // unknown name would make operator[] add a null pointer, which those loops then dereference.
    std::map<std::string, ZakoRsc*> loaded;
    for (const StandInEnemyFile& f : files) {
        const std::string name = ResourceName(f.path);
        loaded[name] =
            static_cast<ZakoRsc*>(rsc.Create(0, RscTag("ZAK"), name.c_str(), 0, 0, 0, 0));
    }
    // State, counts and lists are only looked at after this wait, once every file has been
    // requested.
    ASSERT_TRUE(rsc.WaitAll(true));
    for (const StandInEnemyFile& f : files) {
        const ZakoRsc* r = loaded[ResourceName(f.path)];
        ASSERT_NE(r, nullptr) << f.path;
        EXPECT_EQ(r->GetState(), RSC_LOADED) << f.path;
        EXPECT_EQ(r->TamaCount(), static_cast<int32_t>(f.file.tama.size())) << f.path;
        // Checked in both directions: a file with entries must not show the shared empty list, and
        // one without must show exactly that.
        EXPECT_EQ(r->GetEntryList(0) != ZakoRsc::EmptyEntryList(), !f.file.entries.empty())
            << f.path;
    }
    const std::pair<const char*, int32_t> tamaNeeds[] = {
        {"\\zr\\extream_a", 3},         {"\\zr\\extream_d_new", 3},
        {"\\zr\\boss_reverse", 5},      {"\\zr\\parts_reverse", 3},
        {"\\zr\\parts_reverse_new", 3}, {"\\Enemy\\boss_11\\k3_b11", 20},
        {"\\zr\\boss12", 37},           {"\\zr\\boss12e", 37},
        {"\\zr\\ht_demo", 1},
    };
    // These counts are lower bounds, so a file may gain patterns but not drop below what is
    // listed.
    for (const auto& [name, count] : tamaNeeds)
        EXPECT_GE(loaded[name]->TamaCount(), count) << name;
    // The enemy viewer plays both lists of every stage.
    for (const char* name : {"\\ZR\\stage1", "\\ZR\\stage1e", "\\ZR\\stage2", "\\ZR\\stage5e"})
        EXPECT_NE(loaded[name]->GetEntryList(1), ZakoRsc::EmptyEntryList()) << name;
    for (const char* name : {"\\zr\\tbs_demo", "\\zr\\s_tbs_demo", "\\ZR\\stage5e"})
        EXPECT_NE(loaded[name]->GetEntryList(0), ZakoRsc::EmptyEntryList()) << name;
}

// What stage 1 is made of, as the game's reader sees it.
TEST(StandInEnemies, StageOneUsesEveryTypeCommandPatternAndPlacement) {
    for (bool extra : {false, true}) {
        // Declared before the reader and so destroyed after it, which keeps the bytes alive for as
        // long as the reader exists. The sets below are also made anew for each variant, so
        // neither can pass on the strength of the other.
        std::vector<uint8_t> image = WriteZr(StandInStageOneEnemies(extra));
        ZakoRsc rsc;
        ASSERT_TRUE(rsc.Load(image.data(), image.size()));
        std::set<int32_t> types, opcodes, patternKinds, aims, xFlags, yFlags;
        std::map<int32_t, int32_t> shotKinds; // shot kind -> patterns using it
        std::set<int32_t> terminators;
        for (int32_t i = 0; i < rsc.TamaCount(); ++i) {
            patternKinds.insert(rsc.Tama(i)->Kind());
            ++shotKinds[rsc.Tama(i)->ShotKind()];
            // The aim is held in bits 16 to 19 of the direction word; the other bits are ignored
            // here.
            aims.insert((rsc.Tama(i)->Direction() >> 16) & 15);
        }
        for (const ZakoDef* d : ReachableDefs(rsc)) {
            types.insert(d->Type());
            const MoveCommand* m = d->Move();
            opcodes.insert(m->Opcode());
            // The divisors of the stop-and-return ramp and of the weave's period.
            EXPECT_GE(m->Opcode() == 2 ? m->Param(3) : 1, 1);
            // For any other opcode the comparison is 1 against 1 and passes, so the parameter is
            // constrained only where it divides.
            EXPECT_GE(m->Opcode() == 7 ? m->Param(2) : 1, 1);
            const FireRecord* f = d->Fire();
            // The record pointer outlives the loop because the end record is read afterwards for
            // its time.
            for (; !f->IsEnd(); ++f) {
                const int32_t muzzles = StandInMuzzleCount(d->Type());
                // A type with no muzzles may still name muzzle 0; with three muzzles the allowed
                // values are 0 to 2.
                EXPECT_LT(f->Muzzle(), std::max(muzzles, 1)) << "type " << d->Type();
                EXPECT_NE(f->Tama(), ZakoRsc::NeverFiredTama());
            }
            // Every end time other than -1 is folded into 1, so the set tells the two kinds of
            // ending apart and not their times.
            terminators.insert(f->Time() == -1 ? -1 : 1);
        }
        for (int32_t l = 0; l < 2; ++l) {
            // Reset for each list, so one list with two waits cannot make up for another with
            // none.
            int32_t waits = 0;
            for (const EntryRecord* e = rsc.GetEntryList(l); e->Code() != EntryRecord::kEnd; ++e) {
                waits += e->Code() == EntryRecord::kWaitClear;
                for (const GroupEntry* g = e->Group(); g && g->Frame() != GroupEntry::kEnd; ++g) {
                    xFlags.insert(Placement(g->X()));
                    yFlags.insert(Placement(g->Y()));
                }
            }
            EXPECT_EQ(waits, 1) << "list " << l;
        }
        EXPECT_EQ(types.size(), 15u);
        EXPECT_EQ(opcodes.size(), 11u);
        EXPECT_EQ(patternKinds, (std::set<int32_t>{0, 1, 2}));
        EXPECT_EQ(aims, (std::set<int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(shotKinds.size(), 9u);
        EXPECT_EQ(shotKinds[4], 1);
        // Between them the axes cover flags 1 to 6: 1, 2 and 5 occur in x, and 3, 4 and 6 in y.
        // The 0 in both sets stands for plain positions.
        EXPECT_EQ(xFlags, (std::set<int32_t>{0, 1, 2, 5}));
        EXPECT_EQ(yFlags, (std::set<int32_t>{0, 3, 4, 6}));
        EXPECT_EQ(terminators, (std::set<int32_t>{-1, 1})) << "lists that end and that repeat";
    }
}

namespace {

using StageOneWaves = wavetest::WaveFixture;

} // namespace

// Entry list 0 of "\ZR\stage1", played from its start: each enemy's definition and spawn,
// in layer 2's order, up to the middle-sized craft of the seventh step.
TEST_F(StageOneWaves, EntryListZeroPutsItsEnemiesIntoLayerTwoInOrder) {
    ZakoRsc& file = Link(StandInStageOneEnemies(false));
    m_gen.Start(file.GetEntryList(0));
    std::vector<int32_t> spawnUpdates;
    for (int32_t u = 1; u <= 1041; ++u) {
        // The update number is stored once per new enemy, which keeps this list parallel to the
        // spawned one. Update 481 adds two enemies and is therefore stored twice.
        const size_t before = Spawned().size();
        m_gen.Update();
        for (size_t n = Spawned().size(); n > before; --n)
            spawnUpdates.push_back(u);
    }
    // A marker far outside the pixel positions in the table, so it cannot be mistaken for one.
    constexpr int32_t kRandom = 1 << 30;
    struct Want {
        int32_t update, type, opcode, x, y; // pixels; kRandom: across the field
    };
    const Want want[] = {
        {1, 0, 0, kRandom, -354},  {10, 0, 0, kRandom, -354},  {20, 0, 0, kRandom, -354},
        {30, 0, 0, kRandom, -354}, {40, 0, 0, kRandom, -354},  {181, 1, 5, -252, -200},
        {195, 1, 5, -252, -180},   {210, 1, 5, -252, -160},    {301, 1, 0, 252, -200},
        {315, 1, 0, 252, -180},    {330, 1, 0, 252, -160},     {481, 2, 2, -120, -355},
        {481, 2, 2, 120, -355},    {721, 3, 3, kRandom, -358}, {780, 3, 3, kRandom, -358},
        {940, 0, 0, 0, -354},      {1041, 4, 4, 0, -433},
    };
    const std::vector<Zako*> z = Spawned();
    // Both lengths are asserted first because the loop below indexes all three sequences with the
    // same i.
    ASSERT_EQ(z.size(), std::size(want));
    ASSERT_EQ(spawnUpdates.size(), std::size(want));
    // The random placements draw in spawn order from the stage's seed; each enemy's start
    // draws once more for the player it targets.
    Srand(0);
    for (size_t i = 0; i < z.size(); ++i) {
        const Want& w = want[i];
        EXPECT_EQ(spawnUpdates[i], w.update) << i;
        EXPECT_EQ(z[i]->GetDef()->Type(), w.type) << i;
        EXPECT_EQ(z[i]->GetDef()->Move()->Opcode(), w.opcode) << i;
        // Draws only for random rows, since the conditional evaluates one branch. A draw of 0.25
        // gives -240 + 120 = -120 pixels, and the cast drops any fraction before the scaling by
        // 256.
        const int32_t x =
            w.x == kRandom ? static_cast<int32_t>(-240.0f + RandUnit() * 480.0f) : w.x;
        // Discards the targeting draw. It has to happen for fixed rows as well, or every later
        // random x would be computed from the wrong number.
        RandUnit();
        // Spawn positions are in 1/256 pixel: -252 becomes -64512.
        EXPECT_EQ(z[i]->GetSpawn().x, x * 256) << i;
        EXPECT_EQ(z[i]->GetSpawn().y, w.y * 256) << i;
    }
}
