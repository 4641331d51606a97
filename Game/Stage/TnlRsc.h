#pragma once
// The map geometry ".tnl" (resource type 'TNL'): the textured, vertex-coloured landscape
// under the play field. Layout, little-endian: a 256-byte header; a 32-byte texture
// section header with the texture count T at +12 and T entries of 32 bytes; a material
// header with M at +12 and M entries of 16 bytes; a node header with N at +12; then N
// nodes, each i32 G and G groups {i32 texture, u32 unused, i32 V, V vertices of 32 bytes
// x, y, z, r, g, b, u, v}. A group is one triangle strip.
//
// Each node becomes one strip primitive per texture it uses (in texture order), holding
// that texture's groups as separate strips in file order. Drawing sets each texture once a
// frame and follows it with the strips of every visible node that uses it, in node order.
// A file that runs short, holds a negative count, names a texture outside 0..T-1 or a node
// too large to be made fails its load with its section's trace.
#include "Game/Stage/MapFileRsc.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"

#include <cstdint>
#include <memory>
#include <vector>

class OvlRsc;
class SRsc_Image;

struct TnlStrip {
    uint32_t texture = 0;
    SGpObj_PrimDT prim;
};

struct TnlNode {
    uint32_t visible = 0;
    std::vector<std::unique_ptr<TnlStrip>> strips; // ascending texture order
};

class TnlRsc : public MapFileRsc {
public:
    static constexpr size_t kFileHeader = 256;
    static constexpr size_t kSectionHeader = 32;
    static constexpr size_t kTextureEntry = 32;
    static constexpr size_t kMaterialEntry = 16;
    static constexpr size_t kGroupHeader = 12;
    static constexpr size_t kVertexSize = 32;
    // The vertex numbers of a primitive are 16-bit.
    static constexpr uint32_t kMaxPrimVertices = 65536;

    TnlRsc() : MapFileRsc(".tnl", "Game\\TnlRsc", 166) {}
    ~TnlRsc() override;
    uint32_t GetType() const override { return RscTag("TNL"); }
    void HandleInit(int32_t arg) override;
    void HandleDispose(int32_t arg) override;

    bool Load(const uint8_t* bytes, size_t size) override;
    void ReleaseData() override { ReleaseNodes(); }
    void ReleaseNodes();

    // Enters the identity world packet and, per texture with visible strips, texture t of
    // the list and then its strips, all at priority 42. Nothing unless enabled, loaded and
    // given a texture list.
    void Draw(SRsc_Image* textures);
    // The node events of the map's current track (events may be null: no list).
    void StepVisibility(const OvlRsc* events, float t);
    void SeekVisibility(const OvlRsc* events, float t);

    void SetEnabled(bool on) { m_enabled = on ? 1 : 0; }

private:
    // Tests read the state below through it.
    friend class TnlRscProbe;

    void OnLoaded() override;
    void Toggle(uint32_t node);
    bool ParseNodes(MapBytes& in);
    bool BuildNode(const uint8_t* groups, int32_t groupCount, TnlNode& node);

    uint8_t m_enabled = 1;
    std::vector<std::unique_ptr<TnlNode>> m_nodes;
    std::vector<std::vector<TnlStrip*>> m_buckets; // one a texture
    std::vector<uint32_t> m_counters;              // vertices a texture, while parsing
    uint32_t m_cursor = 0;
};

// The factory of the type 'TNL'; null when memory runs out.
SRsc* CreateTnlRsc();
