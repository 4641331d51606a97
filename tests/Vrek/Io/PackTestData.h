#pragma once
// Inputs and zlib helpers shared by the packed-file tests.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace packtest {

// Deterministic bytes from a small linear congruential generator.
inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return v;
}

// Text-like data: words from a small vocabulary, so it has many matches of all lengths.
inline std::vector<uint8_t> TextBytes(size_t n, uint32_t seed) {
    static const char* const kWords[] = {
        "stage ",     "boss ", "shot ", "item ", "score ",           "the ",
        "of ",        "zako ", "wave ", "\n",    "spirit familiar ", "attack ",
        "0123456789 "};
    std::vector<uint8_t> v;
    v.reserve(n + 32);
    while (v.size() < n) {
        seed = seed * 1103515245u + 12345u;
        std::string w = kWords[(seed >> 16) % (sizeof kWords / sizeof kWords[0])];
        v.insert(v.end(), w.begin(), w.end());
    }
    v.resize(n);
    return v;
}

// Raw DEFLATE by zlib (window bits -15).
inline std::vector<uint8_t> ZlibDeflate(const std::vector<uint8_t>& in, int level,
                                        int strategy = Z_DEFAULT_STRATEGY, size_t flushEvery = 0) {
    z_stream s{};
    deflateInit2(&s, level, Z_DEFLATED, -15, 8, strategy);
    std::vector<uint8_t> out(deflateBound(&s, in.size()) + 64 * (in.size() / 64 + 1) + 64);
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    size_t pos = 0;
    do {
        size_t n = flushEvery ? std::min(flushEvery, in.size() - pos) : in.size() - pos;
        s.next_in = const_cast<uint8_t*>(in.data() + pos);
        s.avail_in = uInt(n);
        pos += n;
        deflate(&s, pos == in.size() ? Z_FINISH : Z_FULL_FLUSH);
    } while (pos < in.size());
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

struct ZlibInflated {
    bool ok = false;
    std::vector<uint8_t> data;
    size_t consumed = 0;
    std::vector<int> blockTypes; // BTYPE of every block, in stream order
    int finalBlocks = 0;         // blocks with BFINAL set
};

// zlib's raw inflate, stopping at every block boundary to read the next block's header.
inline ZlibInflated ZlibInflate(const std::vector<uint8_t>& in, size_t maxOut) {
    ZlibInflated r;
    auto header = [&](uint64_t bitPos) {
        auto bit = [&](uint64_t i) { return (in[i / 8] >> (i % 8)) & 1; };
        if ((bitPos + 3 + 7) / 8 > in.size()) return;
        r.finalBlocks += bit(bitPos);
        r.blockTypes.push_back(bit(bitPos + 1) | bit(bitPos + 2) << 1);
    };
    z_stream s{};
    inflateInit2(&s, -15);
    r.data.resize(maxOut + 1);
    s.next_in = const_cast<uint8_t*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = r.data.data();
    s.avail_out = uInt(r.data.size());
    if (!in.empty()) header(0);
    for (;;) {
        int rc = inflate(&s, Z_BLOCK);
        if (rc == Z_STREAM_END) {
            r.ok = true;
            break;
        }
        if (rc != Z_OK) break;
        // At a boundary, unless the final block is done, the next block's header is the
        // first unread bit.
        if ((s.data_type & 128) && !(s.data_type & 64)) {
            uint64_t consumed = in.size() - s.avail_in;
            header(consumed * 8 - (s.data_type & 7));
        }
    }
    r.data.resize(s.total_out);
    r.consumed = in.size() - s.avail_in;
    inflateEnd(&s);
    return r;
}

} // namespace packtest
