/*
 * Turns the bytes of a map file into drawable strips and switches their visibility along the map
 * time. Loading tests counts and indices against the bytes and textures at hand before building
 * from them, in the order textures, materials, nodes. Drawing gathers the visible strips in one
 * bucket per texture and empties the buckets again in the same call; they only borrow the strips,
 * which the nodes own. A cursor into the event list is shared by stepping and seeking, so a seek
 * also sets where later steps go on.
 */
#include "Game/Stage/TnlRsc.h"

#include "Game/Core/DrawPackets.h"
#include "Game/Core/DrawPriority.h"
#include "Game/Stage/LoadTicks.h"
#include "Game/Stage/MapMng.h"
#include "Game/Stage/MapScale.h"
#include "Game/Stage/ObjRsc.h"
#include "Game/Stage/StageResidents.h"
#include "Platform/PlatBytes.h"
#include "Vrek/Kernel/SDebug.h"
#include "Vrek/Resource/SRsc_Image.h"
#include "Vrek/Resource/Win/SGpObj_Texture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Reading the bits as an integer and copying them avoids any demand on the alignment of p.
float FloatAt(const uint8_t* p) {
    const uint32_t u = plat::LoadLe32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

int32_t WordAt(const uint8_t* p) {
    return static_cast<int32_t>(plat::LoadLe32(p));
}

// A section header's count at +12; false when the header is cut short.
bool SectionCount(MapBytes& in, int32_t* count) {
    const uint8_t* header = in.Take(TnlRsc::kSectionHeader);
    if (!header) return false;
    *count = WordAt(header + 12);
    return true;
}

} // namespace

TnlRsc::~TnlRsc() {
    ReleaseNodes();
}

void TnlRsc::HandleInit(int32_t arg) {
    // Reset before the base class runs, so that whatever its init starts finds fresh values.
    m_cursor = 0;
    m_enabled = 1;
    MapFileRsc::HandleInit(arg);
}

void TnlRsc::HandleDispose(int32_t) {
    ReleaseNodes();
    SetState(RSC_IDLE);
}

void TnlRsc::ReleaseNodes() {
    m_nodes.clear();
    // The buckets go with the nodes because their pointers lead into them. Swapping with an empty
    // vector also gives the memory back, which clear() need not do.
    std::vector<std::vector<TnlStrip*>>().swap(m_buckets);
}

bool TnlRsc::Load(const uint8_t* bytes, size_t size) {
    // The old geometry goes first, so a failed load does not leave the previous map in place.
    ReleaseNodes();
    DebugPrintf("\n\n/***** TNL_LOAD - (%d / %d) ****\n", GetLoadTicks(1), GetLoadTicks(0));
    MapBytes in(bytes, size);
    int32_t textures = 0;
    // The tests depend on their order: a negative count must be caught before the cast to unsigned
    // makes it huge, and Fits must pass before the size is multiplied out.
    if (!in.Skip(kFileHeader) || !SectionCount(in, &textures) || textures < 0 ||
        !in.Fits(uint64_t(textures), kTextureEntry) || !in.Skip(size_t(textures) * kTextureEntry))
        return Reject(183, "Load Map Data Fail - Texture");
    // The number of buckets later serves as the limit for every group's texture index.
    m_buckets.resize(size_t(textures));

    // This count is needed only to step over the section and reach the nodes.
    int32_t materials = 0;
    // Negative counts are never written: such a file is damaged, not empty.
    if (!SectionCount(in, &materials) || materials < 0 ||
        !in.Fits(uint64_t(materials), kMaterialEntry) ||
        !in.Skip(size_t(materials) * kMaterialEntry)) {
        return Reject(192, "Load Map Data Fail - Material");
    }
    if (!ParseNodes(in)) {
        return Reject(201, "Load Map Data Fail - Node");
    }
    DebugPrintf("Load Trn Ok !! - [%s]\n", m_file.GetName().c_str());
    return true;
}

bool TnlRsc::ParseNodes(MapBytes& in) {
    m_counters.assign(m_buckets.size(), 0);
    int32_t count = 0;
    // Every node holds at least its group count.
    if (!SectionCount(in, &count) || count < 0 || !in.Fits(uint64_t(count), 4)) return false;
    // The test above limits the count by the bytes left, so a damaged file cannot ask for a huge
    // reservation.
    m_nodes.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t groups = 0;
        if (!in.I32(&groups) || groups < 0 || !in.Fits(uint64_t(groups), kGroupHeader))
            return false;
        // The groups are checked whole before anything is built from them.
        const uint8_t* first = in.Take(0);
        // This pass only measures. It moves the reader past the node's groups, while the pointer
        // kept in first lets BuildNode walk them again without bounds checks.
        for (int32_t g = 0; g < groups; ++g) {
            const uint8_t* header = in.Take(kGroupHeader);
            // A header cut short yields -1 here and below, which the range test then turns down
            // like a negative value from the file.
            const int32_t texture = header ? WordAt(header) : -1;
            const int32_t vertices = header ? WordAt(header + 8) : -1;
            if (texture < 0 || size_t(texture) >= m_buckets.size() || vertices < 0 ||
                !in.Fits(uint64_t(vertices), kVertexSize) ||
                !in.Skip(size_t(vertices) * kVertexSize))
                return false;
        }
        auto node = std::unique_ptr<TnlNode>(new (std::nothrow) TnlNode);
        if (!node) {
            DebugTrace("%s(%d) : %s", "Game\\TnlRsc", 431, "Fail To Create Node\n");
            return false;
        }
        // The node joins the list only when complete; until then the local pointer owns it and
        // frees it on failure.
        if (!BuildNode(first, groups, *node)) return false;
        m_nodes.push_back(std::move(node));
    }
    return true;
}

// Groups of fewer than three vertices add no triangle and are left out, so that every
// strip of a primitive starts where its triangles are counted from.
bool TnlRsc::BuildNode(const uint8_t* groups, int32_t groupCount, TnlNode& node) {
    // One pass sums the vertices per texture; then, for each texture in use, the groups are walked
    // again to fill a primitive of just that size. Texture indices and counts are used unchecked,
    // so ParseNodes must have tested them.
    std::fill(m_counters.begin(), m_counters.end(), 0u);
    const uint8_t* p = groups;
    for (int32_t g = 0; g < groupCount; ++g) {
        const int32_t vertices = WordAt(p + 8);
        if (vertices >= 3) {
            uint32_t& c = m_counters[size_t(WordAt(p))];
            // A sum of exactly 65536 passes, as its highest vertex number is 65535. Groups of
            // 40000 and 30000 vertices on one texture make 70000 and fail the node. The running
            // sum stays within the limit, so the addition cannot wrap.
            if (c + uint32_t(vertices) > kMaxPrimVertices) return false;
            c += uint32_t(vertices);
        }
        // Groups left out must be stepped over too, or the next header would be read from vertex
        // data. A group of 5 vertices takes 12 + 160 = 172 bytes.
        p += kGroupHeader + size_t(vertices) * kVertexSize;
    }
    const float scale = GetMapScale();
    for (size_t t = 0; t < m_counters.size(); ++t) {
        if (m_counters[t] == 0) continue;
        auto strip = std::unique_ptr<TnlStrip>(new (std::nothrow) TnlStrip);
        if (!strip || strip->prim.AllocVertices(int32_t(m_counters[t])) != 0) return false;
        strip->texture = uint32_t(t);
        p = groups;
        for (int32_t g = 0; g < groupCount; ++g) {
            const int32_t vertices = WordAt(p + 8);
            // Has to select the same groups as the counting pass, or the vertices written would
            // not match the number allocated.
            const bool mine = size_t(WordAt(p)) == t && vertices >= 3;
            p += kGroupHeader;
            for (int32_t v = 0; mine && v < vertices; ++v) {
                const uint8_t* vx = p + size_t(v) * kVertexSize;
                strip->prim.SetPosition(FloatAt(vx) * scale, FloatAt(vx + 4) * scale,
                                        FloatAt(vx + 8) * scale);
                // Only the position is scaled; the file stores no alpha, so 1 is supplied.
                strip->prim.SetColor(FloatAt(vx + 12), FloatAt(vx + 16), FloatAt(vx + 20), 1.0f);
                strip->prim.SetTexCoord(FloatAt(vx + 24), FloatAt(vx + 28));
                strip->prim.NextVertex();
            }
            // Closing after each group keeps its last vertices from forming triangles with the
            // first ones of the next.
            if (mine) strip->prim.ClosePrim();
            p += size_t(vertices) * kVertexSize;
        }
        node.strips.push_back(std::move(strip));
    }
    return true;
}

void TnlRsc::OnLoaded() {
    // The camera and every visibility are set up again with the geometry present. The
    // reader's tests and fuzzer load a map without the manager.
    if (MapMng* map = GetMapMng()) map->StartCameraTrack(MapMng::kStageTrack, 0.0f);
}

void TnlRsc::Draw(SRsc_Image* textures) {
    if (!m_enabled || m_loadStep != kStepDone || !textures) return;
    GetTransformPacket(1)->EntryPrio(kPrioWorldSolid);
    // The bucket index needs no test, since loading held every texture number below the bucket
    // count.
    for (const std::unique_ptr<TnlNode>& node : m_nodes)
        if (node->visible)
            for (const std::unique_ptr<TnlStrip>& s : node->strips)
                m_buckets[s->texture].push_back(s.get());
    for (size_t t = 0; t < m_buckets.size(); ++t) {
        std::vector<TnlStrip*>& bucket = m_buckets[t];
        if (bucket.empty()) continue;
        // All entries share one priority, so the texture has to be entered before the strips that
        // use it.
        if (SGpObj_Texture* tex = textures->GetTexture(int32_t(t))) tex->EntryPrio(kPrioWorldSolid);
        for (TnlStrip* s : bucket)
            s->prim.EntryPrio(kPrioWorldSolid);
        // Strips left here would be entered again next frame. clear() keeps the capacity for the
        // next filling.
        bucket.clear();
    }
}

void TnlRsc::Toggle(uint32_t node) {
    // An index the geometry has no node for is skipped.
    if (node < m_nodes.size()) ToggleVisible(m_nodes[node]->visible);
}

void TnlRsc::StepVisibility(const OvlRsc* events, float t) {
    // Returning early leaves the cursor where it is, so no event is used up before there are nodes
    // to toggle.
    if (m_loadStep != kStepDone || !events) return;
    StepEvents(events->GetEvents(), m_cursor, t, [this](uint32_t i) { Toggle(i); });
}

void TnlRsc::SeekVisibility(const OvlRsc* events, float t) {
    // Events toggle a node rather than set it, so the outcome depends on the starting point: the
    // cursor goes back to 0 and every node is hidden first. A node toggled twice up to t ends
    // hidden, and without a list all stay hidden.
    m_cursor = 0;
    for (const std::unique_ptr<TnlNode>& node : m_nodes)
        node->visible = 0;
    if (events) SeekEvents(events->GetEvents(), m_cursor, t, [this](uint32_t i) { Toggle(i); });
}

SRsc* CreateTnlRsc() {
    return new (std::nothrow) TnlRsc;
}
