/*
 * Builds the lists of resource rows for stage 1, each row pairing a file name and type tag with
 * the handle it fills. The stage list joins the fixed enemy and boss rows of one table, the map's
 * own rows and four rows an object, the map targets coming from the map manager. The boss lists
 * pick rows of the same table by index, so a boss loaded alone lands in the same handles as with
 * the whole stage.
 */
#include "Game/Stage/Stage01Rsc.h"

#include "Game/Core/GameMode.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/StageBossRsc.h"

#include <string>

SRsc* MdlBoss11 = nullptr;
SRsc* MdlBoss11Ns = nullptr;
SRsc* ImgBoss11 = nullptr;
SRsc* ZakBoss11 = nullptr;
SRsc* ZakBoss12 = nullptr;
SRsc* ZakBoss12E = nullptr;
SRsc* ImgBoss12T00 = nullptr;
SRsc* ImgBoss12 = nullptr;
SRsc* MdlBoss12 = nullptr;
SRsc* Stage01Zako[2] = {};

// The position is the object number that the stage's priority and scroll tables use too: 30 is
// "st1_sky", 41 "st1_zrobot". Moving a name gives its files to another object.
const char* const kStage01ObjectNames[kStage01Objects] = {
    "st1_1_1_t",     "st1_sh_hause_c", "st1_sh_hause_b", "st1_dam",    "st1_door",
    "st1_foc_b",     "st1_sh_hause_a", "st1_foc_d",      "st1_fos_b",  "st1_fos_dw",
    "st1_foc_uw",    "st1_ha",         "st1_hb",         "st1_hc",     "st1_hd",
    "st1_he",        "st1_hf",         "st1_hg",         "st1_hh",     "st1_hi",
    "st1_hj",        "st1_hk",         "st1_hl",         "st1_hm",     "st1_kyua",
    "st1_kyub",      "st1_kyuc",       "st1_kyud",       "st1_fos_uw", "st1_t_sh",
    "st1_sky",       "st1_cloud_b",    "st1_stana",      "st1_stanb",  "st1_stlamp",
    "st1_s_sky",     "st1_tong",       "st1_treea",      "st1_treeb",  "st1_cloud_a",
    "st1_zrobot_sh", "st1_zrobot",
};

namespace {

constexpr uint32_t kImg = RscTag("IMG");
constexpr uint32_t kMdl = RscTag("MDL");
constexpr uint32_t kZak = RscTag("ZAK");
// The boss models' load scale: 0.11 in 16.16 fixed point; the map objects' 1.0.
constexpr uint32_t kBossScale = 7208;
constexpr uint32_t kObjectScale = 0x10000;

struct FixedRow {
    SRsc** slot;
    uint32_t tag;
    const char* name;
    uint32_t p1;
};

// kBoss11Rows and kBoss12Rows pick these rows by position, so a row added or removed ahead of
// theirs shifts their indices; kStage01Rows counts all eleven.
const FixedRow kHeadRows[] = {
    {&Stage01Zako[0], kZak, "\\ZR\\stage1", 0},
    {&Stage01Zako[1], kZak, "\\ZR\\stage1e", 0},
    {&MdlBoss11, kMdl, "\\Enemy\\boss_11\\k3_b11", kBossScale},
    {&MdlBoss11Ns, kMdl, "\\Enemy\\boss_11\\k3_b11ns", kBossScale},
    {&ImgBoss11, kImg, "\\Enemy\\boss_11\\k3_b11", 0},
    {&ZakBoss11, kZak, "\\Enemy\\boss_11\\k3_b11", 0},
    {&ZakBoss12, kZak, "\\zr\\boss12", 0},
    {&ZakBoss12E, kZak, "\\zr\\boss12e", 0},
    {&ImgBoss12T00, kImg, "\\enemy\\boss_12\\k3_b12_t00", 0},
    {&ImgBoss12, kImg, "\\Enemy\\boss_12\\k3_b12", 0},
    {&MdlBoss12, kMdl, "\\Enemy\\boss_12\\k3_b12", 0},
};

// Rows of kHeadRows: the mid-boss's, and the boss's own (without "\zr\boss12e").
constexpr int32_t kBoss11Rows[] = {2, 3, 4, 5};
constexpr int32_t kBoss12Rows[] = {6, 8, 9, 10};

// The array reference fixes the length at four, so an index list of another size does not compile.
std::vector<SRscEntry> RowsOf(const int32_t (&index)[4]) {
    std::vector<SRscEntry> rows;
    for (int32_t i : index) {
        const FixedRow& r = kHeadRows[i];
        rows.emplace_back(r.slot, r.tag, r.name, r.p1);
    }
    rows.emplace_back();
    return rows;
}

// The names of the object rows, built once: "\Stage\1\Obj\" + name, and for the event
// list the name with "_a".
struct ObjectNames {
    std::string base[kStage01Objects];
    std::string events[kStage01Objects];
    ObjectNames() {
        for (int32_t i = 0; i < kStage01Objects; ++i) {
            base[i] = std::string("\\Stage\\1\\Obj\\") + kStage01ObjectNames[i];
            events[i] = base[i] + "_a";
        }
    }
};

const ObjectNames& Names() {
    // Built on the first call and kept until the program ends, so the c_str() pointers handed to
    // the rows stay valid after a list is returned.
    static const ObjectNames names;
    return names;
}

// The map must already hold object i, as its pointer is dereferenced at once. For i = 3 the first
// three rows share the name "\Stage\1\Obj\st1_dam" and differ by tag; the event row adds "_a".
void AddObject(std::vector<SRscEntry>& rows, MapMng& map, int32_t i) {
    MapDraw& d = *map.GetObject(i);
    const ObjectNames& n = Names();
    rows.emplace_back(d.TextureSlot(0), kImg, n.base[i].c_str());
    rows.emplace_back(d.ModelSlot(), kMdl, n.base[i].c_str(), kObjectScale);
    rows.emplace_back(d.PlacementSlot(), RscTag("OPL"), n.base[i].c_str());
    rows.emplace_back(d.EventSlot(0), RscTag("OVL"), n.events[i].c_str());
}

} // namespace

std::vector<SRscEntry> Stage01RscList(int32_t gameMode, MapMng& map) {
    std::vector<SRscEntry> rows;
    // 11 fixed rows, 4 map rows and 42 objects of 4 rows make 183; the extra place is for the end
    // row.
    rows.reserve(kStage01Rows + 1);
    for (const FixedRow& r : kHeadRows)
        rows.emplace_back(r.slot, r.tag, r.name, r.p1);
    rows.emplace_back(map.TrackSlot(0), RscTag("CAM"), "\\Stage\\1\\st1");
    rows.emplace_back(map.TextureListSlot(), kImg,
                      gameMode == kGameModeArcade ? "\\Stage\\1\\tn\\st1" : "\\Stage\\1\\tn\\st1a");
    rows.emplace_back(map.GeometrySlot(), RscTag("TNL"), "\\Stage\\1\\tn\\st1");
    rows.emplace_back(map.GeometryEventSlot(0), RscTag("OVL"), "\\Stage\\1\\tn\\st1_a");
    // The rows of object 41 stand before those of 40.
    for (int32_t i = 0; i < 40; ++i)
        AddObject(rows, map, i);
    AddObject(rows, map, 41);
    AddObject(rows, map, 40);
    rows.emplace_back();
    return rows;
}

std::vector<SRscEntry> Boss11Rsc() {
    return RowsOf(kBoss11Rows);
}

std::vector<SRscEntry> Boss12Rsc() {
    return RowsOf(kBoss12Rows);
}
