#pragma once
// A jagged, lightning-like band between two points: the line between them is cut into
// equal segments and every point pushed sideways by fractal gradient noise, so the same
// parameters always give the same bolt. The chain is written as one textured strip that
// runs along it and back, covering both sides; entering the bolt enters that strip.
#include "Vrek/Graphic/SGpObj.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimDT.h"
#include "Vrek/Graphic/SVec.h"

#include <cstdint>

struct NoiseBoltParams {
    NoiseBoltParams() = default;

    SVec4 start{0.0f, 0.0f, 0.0f, 0.0f};
    SVec4 end{0.0f, 0.0f, 0.0f, 0.0f};
    float amplitude = 0.0f; // pixels per unit of noise
    float h = 0.0f;         // spectral exponent
    float octaves = 0.0f;   // at most 32
    float step = 0.1f;      // noise coordinate per point
    uint32_t flags = 0;     // bit 0: taper the first four points; bit 1: the last four
    float width = 5.0f;     // pixels, truncated per point
    float noiseRow = 0.0f;  // second noise coordinate: each bolt its own shape
    int32_t segments = 0;   // points - 1, at most 125
};

// One entry of the point chain. next: 0 the following array entry continues the chain,
// -1 the chain ends here, above 0 the index of a branch starting here.
struct BoltPoint {
    float x, y, z;
    int16_t previous;
    int16_t next;
    int16_t width;
};

class NoiseBolt : public SGpObj {
public:
    static constexpr int32_t kVertexCount = 512;
    static constexpr int32_t kChainLength = 512;
    // A visible chain of n segments writes 4n + 12 vertices.
    static constexpr int32_t kMaxSegments = (kVertexCount - 12) / 4;

    NoiseBolt();
    virtual ~NoiseBolt() = default;

    void EntryPrio(int32_t priority) override { m_prim.EntryPrio(priority); }

    // fraction 0..1 of the segments is shown; with fewer than two visible segments the
    // strip keeps what it held. Segments and octaves beyond the limits are capped.
    void Build(const NoiseBoltParams* params, float fraction, float brightness);
    void BuildChain(const NoiseBoltParams* params, int32_t first, int32_t n);
    void WriteStrip(const BoltPoint* chain, float brightness);

    void WriteStartCap(const BoltPoint* a, const BoltPoint* b);
    void WriteMid(const BoltPoint* p, const BoltPoint* c, const BoltPoint* n);
    void WriteEndCap(const BoltPoint* p, const BoltPoint* c);
    void WriteTurn(const BoltPoint* p, const BoltPoint* c, const BoltPoint* n);
    static bool IsLeft(const BoltPoint* a, const BoltPoint* b, const BoltPoint* c);

private:
    friend class NoiseBoltProbe;

    void Vertex(float x, float y, float z, const SVec2& uv);

    SVec2 m_uv[4]{};
    float m_brightness = 0.0f;
    SGpObj_PrimDT m_prim;
    // Cleared, so a bolt drawn before its first build is a zero square at the origin.
    BoltPoint m_chain[kChainLength]{};
};
