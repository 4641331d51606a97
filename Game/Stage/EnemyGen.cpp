/*
 * Runs a wave list on two levels. Update starts the next step when its wait is over, and StartStep
 * turns the step's group into a spawner; TickSpawners then advances the running spawners, whose
 * due entries SpawnZako places and hands to the host as child processes. The levels overlap: a
 * timed step can begin while earlier spawners still work, and spawners run on after the last step.
 * Enemies belong to the host once linked, so clearing the generator leaves them alone.
 */
#include "Game/Stage/EnemyGen.h"

#include "Game/Core/Game.h"
#include "Game/Core/GamePhase.h"
#include "Game/Core/PlayScreenSprites.h"
#include "Game/Core/RandUnit.h"
#include "Game/Core/StateDigest.h"
#include "Game/Stage/EnemySpawner.h"
#include "Game/Stage/StageResidents.h"
#include "Game/Stage/Zako.h"
#include "Game/Stage/ZakoRecords.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <iterator>

namespace {

// Placement flags in bits 16-19 of a group entry's x and y words.
enum Placement : uint32_t {
    kLeftEdge = 1,
    kRightEdge = 2,
    kTopEdge = 3,
    kBottomEdge = 4,
    kRandomX = 5,
    kRandomY = 6,
};

uint32_t PlacementOf(int32_t word) {
    // 0x00010000 gives 1, the left edge. A small negative coordinate such as -100 has all these
    // bits set and gives 15, which is no placement, so it is used as a plain value.
    return (static_cast<uint32_t>(word) >> 16) & 15u;
}

// The vertical margins of the two tall types.
constexpr int32_t kTypeTallWreck = 9;
constexpr float kTallWreckMargin = 340.0f;
constexpr int32_t kTypeLongBoat = 11;
constexpr float kLongBoatMargin = 64.0f;

// Pixels to 24.8 and negation wrap as the 32-bit words they are, whatever a file holds.
int32_t Fixed(int32_t pixels) {
    return static_cast<int32_t>(static_cast<uint32_t>(pixels) * 256u);
}
int32_t Negated(int32_t v) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(v));
}

} // namespace

EnemyGen::EnemyGen() = default;

EnemyGen::~EnemyGen() {
    ClearSpawners();
}

void EnemyGen::Init() {
    DebugPrintf("EnemyGen Initialized\n");
    ClearSpawners();
    m_cursor = nullptr;
    m_frames = 0;
    m_waitClear = 0;
    m_delay = 0;
    m_ended = 0;
    m_stopped = 0;
    m_steps = 0;
}

void EnemyGen::Start(const EntryRecord* list) {
    Init();
    m_cursor = list;
}

void EnemyGen::Stop() {
    DebugPrintf("EnemyGen stoped!!!\n");
    m_stopped = 1;
}

void EnemyGen::Update() {
    if (m_stopped) return;
    if (!m_ended && m_cursor) {
        // A code of 30 starts the next step 30 updates after this one, and 0 starts it on the next
        // update. Waiting for a clear screen also needs the spawners gone, since one may be
        // between two entries with no enemy alive.
        const bool next = m_waitClear ? m_spawners.Count() == 0 && !AnyZakoAlive()
                                      : m_delay == 0 || m_frames == m_delay;
        if (next) StartStep();
        ++m_frames;
    }
    TickSpawners();
}

void EnemyGen::StartStep() {
    const EntryRecord* step = m_cursor;
    // Started before the code is read, so the end step's group is spawned too.
    StartSpawner(step->Group());
    m_frames = 0;
    m_waitClear = 0;
    m_delay = 0;
    ++m_steps;
    const int32_t code = step->Code();
    if (code == EntryRecord::kEnd) {
        m_ended = 1;
        return;
    }
    if (code == EntryRecord::kWaitClear)
        m_waitClear = 1;
    else
        m_delay = code;
    m_cursor = step + 1;
}

void EnemyGen::StartSpawner(const GroupEntry* group) {
    // A step without a group is just a wait.
    if (!group) return;
    ObjPool<EnemySpawner>* pool = EnemySpawnerPool();
    EnemySpawner* spawner = pool ? pool->Alloc() : nullptr;
    if (!spawner) return;
    spawner->SetTimeline(group);
    m_spawners.PushBack(spawner);
}

void EnemyGen::TickSpawners() {
    SNode* node = m_spawners.GetHead();
    while (node) {
        // Taken first, because deleting the spawner unlinks its node.
        SNode* next = node->GetNext();
        auto* spawner = static_cast<EnemySpawner*>(node);
        SpawnerTick(*spawner);
        if (spawner->m_done) delete spawner; // leaves the list, returns to the pool
        node = next;
    }
}

void EnemyGen::ClearSpawners() {
    while (SNode* node = m_spawners.GetHead())
        delete static_cast<EnemySpawner*>(node);
    m_spawners.Clear();
}

SProc* EnemyGen::Host() const {
    return m_host ? m_host : Game::Instance();
}

bool EnemyGen::AnyZakoAlive() const {
    const SProc* host = Host();
    return host && host->LayerChildCount(GAME_LAYER_ZAKO) > 0;
}

void EnemyGen::SpawnerTick(EnemySpawner& spawner) {
    ++spawner.m_frames;
    if (spawner.m_done) return;
    // The counter is raised before the test, so entries for frames 0 and 1 both spawn on the first
    // tick. Entries are taken in order: one with an early frame placed behind a later one waits
    // for it.
    while (spawner.m_cursor->Frame() <= spawner.m_frames) {
        const GroupEntry& entry = *spawner.m_cursor;
        if (entry.Frame() == GroupEntry::kEnd) {
            spawner.m_done = 1;
            return;
        }
        SpawnZako(entry, spawner.m_entryIndex);
        ++spawner.m_cursor;
        // Counts entries, not enemies: one that spawns nothing still uses up its index.
        ++spawner.m_entryIndex;
    }
}

void EnemyGen::SpawnZako(const GroupEntry& entry, int32_t entryIndex) {
    const ZakoDef* def = entry.Def();
    if (!def) return;
    const int32_t type = def->Type();
    // A type without a row has no model, size or body: nothing to spawn.
    if (type < 0 || type >= static_cast<int32_t>(std::size(ZakoExtent))) return;
    const SVec4& extent = ZakoExtent[type];
    float mx = extent.x;
    float my = extent.y;
    // With a z extent the larger side serves both ways: 40 by 20 gives margins of 40 and 40.
    if (extent.z != 0.0f) mx = my = std::max(extent.x, extent.y);

    int32_t x = 0;
    switch (PlacementOf(entry.X())) {
    case kLeftEdge:
        x = static_cast<int32_t>(kScreenLeft - mx);
        break;
    case kRightEdge:
        x = static_cast<int32_t>(kScreenRight + mx);
        break;
    case kRandomX:
        x = static_cast<int32_t>(kScreenLeft + RandUnit() * (kScreenRight - kScreenLeft));
        break;
    default:
        x = entry.X();
        break;
    }
    // The two special margins replace the vertical one only; x keeps mx.
    const float m =
        type == kTypeTallWreck ? kTallWreckMargin : (type == kTypeLongBoat ? kLongBoatMargin : my);
    int32_t y = 0;
    switch (PlacementOf(entry.Y())) {
    case kTopEdge:
        y = static_cast<int32_t>(kScreenTop - m);
        break;
    case kBottomEdge:
        y = static_cast<int32_t>(kScreenBottom + m);
        break;
    case kRandomY:
        y = static_cast<int32_t>(kScreenTop + RandUnit() * (kScreenBottom - kScreenTop));
        break;
    default:
        // Only the plain word is negated, 120 becoming -120; the edge and random cases already
        // work in screen coordinates with y downwards.
        y = Negated(entry.Y());
        break; // the file's y points up
    }

    SProc* host = Host();
    ObjPool<Zako>* pool = ZakoPool();
    Zako* zako = host && pool ? pool->Alloc() : nullptr;
    if (!zako) return;
    // Set before the host links the enemy, so its handlers do not run without a spawn point.
    zako->SetSpawn(def, Fixed(x), Fixed(y), 0);
    host->CreateChild(GAME_LAYER_ZAKO, zako, entryIndex);
    // A host that cannot take it never linked it; its slot goes back.
    if (!zako->GetParent()) delete zako;
}

// The caller has to give the enemy to a process or delete it; nothing here links it.
Zako* EnemyGen::CreateZako(const ZakoDef* def, float x, float y) {
    ObjPool<Zako>* pool = ZakoPool();
    Zako* zako = pool ? pool->Alloc() : nullptr;
    if (zako)
        zako->SetSpawn(def, Fixed(static_cast<int32_t>(x)), Fixed(static_cast<int32_t>(y)), 0);
    return zako;
}

void EnemyGen::KillAllZako(int32_t arg) {
    // Running spawners are not touched and go on adding enemies; Stop or ClearSpawners halts them.
    if (SProc* host = Host()) host->SendToLayer(GAME_LAYER_ZAKO, kZakoDismissEvent, arg);
}

void EnemyGen::ReservePools() {
    EnemySpawnerPool()->Resize(EnemySpawnerCapacity);
}

void EnemyGen::Digest(StateDigest& digest) {
    digest.TallyLive("spawners", EnemySpawnerPool());
    Game* game = Game::Instance();
    SList* layer = game->GetLayerList(GAME_LAYER_ZAKO);
    for (SNode* node = layer ? layer->GetHead() : nullptr; node; node = node->GetNext()) {
        const auto* zako = dynamic_cast<const Zako*>(static_cast<SProc*>(node));
        // Other processes in the layer add nothing to the digest.
        if (!zako) continue;
        digest.Add(zako->GetSpawn().x);
        digest.Add(zako->GetSpawn().y);
    }
}
