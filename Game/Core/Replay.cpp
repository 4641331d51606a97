/*
 * Records the held state of eight input counters once per frame and later drives the same counters
 * from the file. Open picks the mode and builds the path, Frame does the work of each frame, and
 * Save writes a recording and ends the session. For playback Open loads and unpacks the whole
 * recording, so Frame reads from memory alone.
 */
#include "Game/Core/Replay.h"

#include "Game/Core/PackedSave.h"
#include "Vrek/Io/SIOMan.h"
#include "Vrek/Io/SLzPack.h"
#include "Vrek/Kernel/SDebug.h"

#include <cstring>

Replay g_Replays[2];

namespace {

std::string g_fallbackRoot = "Data\\Root";

std::string DataRoot() {
    if (SIOMan* io = GetIOMan()) return io->GetRoot();
    return g_fallbackRoot;
}

} // namespace

void Replay::SetFallbackRoot(const char* root) {
    g_fallbackRoot = root ? root : "";
}

std::vector<uint8_t> PackReplay(const std::vector<uint8_t>& frames) {
    SLzPack pack;
    // The limit is the one UnpackReplay enforces, so a longer recording is refused here and not at
    // playback.
    if (frames.size() > Replay::kMaxFrames ||
        pack.Compress(frames.data(), static_cast<int32_t>(frames.size()), 1) < 0)
        return {};
    const auto* block = static_cast<const uint8_t*>(pack.GetData());
    return std::vector<uint8_t>(block, block + pack.GetPackedSize());
}

bool UnpackReplay(const void* image, size_t size, std::vector<uint8_t>& frames) {
    frames.clear();
    LzHeader header;
    // The size is checked before the resize below, which would otherwise allocate whatever a
    // damaged header claims.
    if (!LzReadHeader(image, size, &header) || header.unpacked > Replay::kMaxFrames) return false;
    SLzPack pack;
    if (pack.Assign(image, size) < 0) return false;
    frames.resize(pack.GetOriginalSize());
    if (pack.Expand(frames.data(), frames.size()) < 0) {
        frames.clear();
        return false;
    }
    return true;
}

void Replay::Open(int32_t mode, const char* name) {
    m_mode = kIdle;
    m_frame = 0;
    if (!name) return;
    if (mode == kRecord) {
        // No separator is added between root and name, so one of them has to bring it.
        m_path = DataRoot() + name;
        m_frames.clear();
        m_mode = kRecord;
    } else if (mode == kPlay) {
        m_path = DataRoot() + name;
        if (Load())
            m_mode = kPlay;
        else
            VREK_TRACE_FILE("replay load error!", m_path.c_str());
    }
}

bool Replay::Load() {
    std::vector<uint8_t> image;
    // The block header bounds the unpacked size; the packed image is bounded alike (an LZ
    // block is never more than a little larger than its data).
    if (!ReadWholeFile(m_path.c_str(), image, size_t(kMaxFrames) * 2 + kLzHeaderSize)) return false;
    return UnpackReplay(image.data(), image.size(), m_frames);
}

void Replay::Frame(int32_t* c0, int32_t* c1, int32_t* c2, int32_t* c3, int32_t* c4, int32_t* c5,
                   int32_t* c6, int32_t* c7) {
    int32_t* const counters[8] = {c0, c1, c2, c3, c4, c5, c6, c7};
    Frame(counters);
}

void Replay::Frame(int32_t* const (&c)[8]) {
    if (m_mode == kIdle) return;
    // Both modes start from released counters; the first recorded byte is therefore 0.
    if (m_frame == 0)
        for (int32_t* counter : c)
            if (counter) *counter = -1;
    if (m_mode == kRecord) {
        uint8_t byte = 0;
        for (int32_t i = 0; i < 8; ++i) {
            // Input 0 is shifted furthest: inputs 0 and 7 held give 0x81. A skipped input still
            // takes up its bit.
            byte = static_cast<uint8_t>(byte << 1);
            if (c[i] && *c[i] >= 0) byte |= 1;
        }
        // A recording that reached the limit keeps its frames and records no more, so
        // that its file stays readable.
        if (m_frames.size() < kMaxFrames) m_frames.push_back(byte);
    } else if (m_mode == kPlay && static_cast<size_t>(m_frame) < m_frames.size()) {
        uint8_t byte = m_frames[static_cast<size_t>(m_frame)];
        // Runs backwards because bit 0 belongs to input 7; the shift sits in the loop header so
        // that a null counter still uses up its bit.
        for (int32_t i = 7; i >= 0; --i, byte >>= 1) {
            int32_t* counter = c[i];
            if (!counter) continue;
            // Bits 1, 1, 0, 0 after a counter of -1 give 0, 1, -1, -2.
            if (byte & 1)
                *counter = *counter < 0 ? 0 : *counter + 1;
            else
                *counter = *counter < 0 ? *counter - 1 : -1;
        }
    }
    // Stopping at the maximum avoids signed overflow.
    if (m_frame < INT32_MAX) ++m_frame;
}

bool Replay::Save() {
    bool ok = true;
    // An empty recording writes no file and still counts as success.
    if (m_mode == kRecord && !m_frames.empty()) {
        const std::vector<uint8_t> block = PackReplay(m_frames);
        ok = !block.empty() && WriteFileReplacing(m_path.c_str(), block.data(), block.size());
        if (!ok) VREK_TRACE("replay save error!");
    }
    m_mode = kIdle;
    return ok;
}
