#pragma once
// What the map file readers' tests share: a capture of the trace lines, little-endian file
// images built word by word, and one load through the resource manager from a file on disk.
#include "Platform/PlatBytes.h"
#include "Platform/PlatDebug.h"
#include "Vrek/Graphic/SMatrix.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Host/RscHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace maptest {

inline std::string& TraceText() {
    static std::string text;
    return text;
}

// Both trace paths, the debug printf hook and the debugger output, into TraceText.
class TraceCapture {
public:
    TraceCapture() {
        TraceText().clear();
        SetDebugPrintfSink([](const char* t) { TraceText() += t; });
        m_previous = plat::SetDebugSink([](const char* t) { TraceText() += t; });
    }
    ~TraceCapture() {
        SetDebugPrintfSink(nullptr);
        plat::SetDebugSink(m_previous);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

private:
    plat::DebugSink m_previous;
};

// A file image of 32-bit words; floats go in by their bits.
class Words {
public:
    Words& U(uint32_t w) {
        plat::AppendLe32(bytes, w);
        return *this;
    }
    Words& I(int32_t w) { return U(static_cast<uint32_t>(w)); }
    Words& F(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return U(u);
    }
    Words& Fs(std::initializer_list<float> fs) {
        for (float f : fs)
            F(f);
        return *this;
    }
    Words& Zeros(size_t n) {
        bytes.resize(bytes.size() + n, 0);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// Writes "Data/Root/<rel>" and loads it through the resource manager as resource name,
// frame by frame until its load has ended; the frames it took go to frames.
inline SRsc* LoadFromDisk(testhost::RscHost& host, uint32_t tag, const char* name,
                          const std::string& rel, const std::vector<uint8_t>* bytes,
                          int32_t* frames = nullptr) {
    if (bytes) {
        const std::string text(bytes->begin(), bytes->end());
        EXPECT_TRUE(host.Dir().WriteFile("Data/Root/" + rel, text));
    }
    SRsc* r = host.Rsc().Create(0, tag, name, 0, 0, 0, 0);
    int32_t n = 0;
    while (r && r->GetState() != RSC_LOADED && r->GetState() != RSC_FAILED && n < 20) {
        host.Kernel().RunFrames(1);
        ++n;
    }
    if (frames) *frames = n;
    return r;
}

// Every entry within tolerance.
inline ::testing::AssertionResult NearMatrix(const SMatrix& got, const SMatrix& want,
                                             float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(got.m[r][c] - want.m[r][c]) <= tolerance))
                return ::testing::AssertionFailure() << "entry " << r << "," << c << ": "
                                                     << got.m[r][c] << " != " << want.m[r][c];
    return ::testing::AssertionSuccess();
}

} // namespace maptest
