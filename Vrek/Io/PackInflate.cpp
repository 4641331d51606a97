#include "Vrek/Io/PackInflate.h"

#include "Vrek/Io/PackDeflateTables.h"

#include <cstring>

namespace {

using namespace pack_deflate;

constexpr int32_t kMaxBits = 15;
constexpr int32_t kMaxLitSymbols = 288; // fixed codes define 286 and 287, which are invalid
constexpr int32_t kMaxDistSymbols = 32; // likewise 30 and 31

// Bits of the stream, least significant first, taken bytewise so nothing past the end of
// the stream is ever read.
struct BitReader {
    const uint8_t* p;
    uint32_t len;
    uint32_t pos;
    uint64_t buf;
    int32_t cnt;

    void Fill() {
        while (cnt <= 56 && pos < len) {
            buf |= uint64_t(p[pos++]) << cnt;
            cnt += 8;
        }
    }
    // Takes n bits (n <= 32); false when the stream ends first.
    bool Get(int32_t n, uint32_t* out) {
        if (cnt < n) Fill();
        if (cnt < n) return false;
        *out = uint32_t(buf & ((uint64_t(1) << n) - 1));
        buf >>= n;
        cnt -= n;
        return true;
    }
};

// A canonical Huffman code: symbols sorted by length, and a first-level table of rootBits
// bits that resolves every code no longer than that at once.
struct Huffman {
    int32_t rootBits;
    uint16_t count[kMaxBits + 1];
    uint16_t symbol[kMaxLitSymbols];
    uint16_t fast[1 << 9]; // (length << 9) | symbol; 0 for codes longer than rootBits

    // Returns false for an over-subscribed set, or an incomplete one other than a single
    // code of one bit (the format allows only that). A set with no codes is accepted; any
    // attempt to decode with it fails.
    bool Build(const uint8_t* lengths, int32_t n, int32_t root, bool allowSingle) {
        rootBits = root;
        std::memset(count, 0, sizeof count);
        for (int32_t s = 0; s < n; ++s)
            count[lengths[s]]++;
        std::memset(fast, 0, sizeof fast);
        if (count[0] == n) return true;
        int32_t left = 1;
        for (int32_t len = 1; len <= kMaxBits; ++len) {
            left = (left << 1) - count[len];
            if (left < 0) return false;
        }
        if (left > 0) {
            bool single = count[1] == 1 && count[0] == n - 1;
            if (!(allowSingle && single)) return false;
        }
        uint16_t offs[kMaxBits + 2];
        offs[1] = 0;
        for (int32_t len = 1; len <= kMaxBits; ++len)
            offs[len + 1] = offs[len] + count[len];
        for (int32_t s = 0; s < n; ++s)
            if (lengths[s] != 0) symbol[offs[lengths[s]]++] = uint16_t(s);

        // Fill the first-level table from the canonical codes, bit-reversed.
        uint32_t code = 0;
        int32_t index = 0;
        for (int32_t len = 1; len <= kMaxBits; ++len) {
            for (int32_t k = 0; k < count[len]; ++k, ++index, ++code) {
                if (len > root) continue;
                uint32_t rev = 0;
                for (int32_t b = 0; b < len; ++b)
                    rev |= ((code >> b) & 1) << (len - 1 - b);
                for (uint32_t e = rev; e < (1u << root); e += 1u << len)
                    fast[e] = uint16_t((len << 9) | symbol[index]);
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol, or -1 for an invalid code or a stream that ends inside one.
    int32_t Decode(BitReader& br) const {
        if (br.cnt < kMaxBits) br.Fill();
        uint16_t e = fast[br.buf & ((1u << rootBits) - 1)];
        if (e != 0) {
            int32_t len = e >> 9;
            if (len > br.cnt) return -1;
            br.buf >>= len;
            br.cnt -= len;
            return e & 0x1FF;
        }
        int32_t code = 0;
        int32_t first = 0;
        int32_t index = 0;
        for (int32_t len = 1; len <= kMaxBits && len <= br.cnt; ++len) {
            code |= int32_t((br.buf >> (len - 1)) & 1);
            int32_t c = count[len];
            if (code - c < first) {
                br.buf >>= len;
                br.cnt -= len;
                return symbol[index + (code - first)];
            }
            index += c;
            first = (first + c) << 1;
            code <<= 1;
        }
        return -1;
    }
};

struct Inflater {
    BitReader br;
    uint8_t* out;
    uint32_t outLen;
    uint32_t outPos;
    Huffman lit;
    Huffman dist;
    Huffman codeLengths;

    bool Stored();
    bool Codes();
    bool Fixed();
    bool Dynamic();
};

bool Inflater::Stored() {
    // Skip to the byte boundary; what is left in the bit buffer are whole bytes.
    br.buf >>= br.cnt & 7;
    br.cnt &= ~7;
    uint32_t len, nlen;
    if (!br.Get(16, &len) || !br.Get(16, &nlen) || len != (~nlen & 0xFFFF)) return false;
    if (len > outLen - outPos) return false;
    while (len > 0 && br.cnt >= 8) {
        out[outPos++] = uint8_t(br.buf);
        br.buf >>= 8;
        br.cnt -= 8;
        len--;
    }
    if (len > br.len - br.pos) return false;
    if (len != 0) std::memcpy(out + outPos, br.p + br.pos, len);
    br.pos += len;
    outPos += len;
    return true;
}

bool Inflater::Codes() {
    for (;;) {
        int32_t sym = lit.Decode(br);
        if (sym < 0) return false;
        if (sym < 256) {
            if (outPos >= outLen) return false;
            out[outPos++] = uint8_t(sym);
            continue;
        }
        if (sym == kEndBlock) return true;
        sym -= kLiterals + 1;
        if (sym >= kLengthCodes) return false;
        uint32_t extra;
        if (!br.Get(kExtraLBits[sym], &extra)) return false;
        uint32_t length = 3 + kBaseLength[sym] + extra;
        int32_t dsym = dist.Decode(br);
        if (dsym < 0 || dsym >= kDCodes) return false;
        if (!br.Get(kExtraDBits[dsym], &extra)) return false;
        uint32_t distance = 1 + kBaseDist[dsym] + extra;
        if (distance > outPos || length > outLen - outPos) return false;
        // Byte by byte: the source may overlap what is being written.
        const uint8_t* from = out + outPos - distance;
        for (uint32_t i = 0; i < length; ++i)
            out[outPos + i] = from[i];
        outPos += length;
    }
}

bool Inflater::Fixed() {
    uint8_t lengths[kMaxLitSymbols];
    int32_t s = 0;
    for (; s < 144; ++s)
        lengths[s] = 8;
    for (; s < 256; ++s)
        lengths[s] = 9;
    for (; s < 280; ++s)
        lengths[s] = 7;
    for (; s < kMaxLitSymbols; ++s)
        lengths[s] = 8;
    lit.Build(lengths, kMaxLitSymbols, 9, false);
    for (s = 0; s < kMaxDistSymbols; ++s)
        lengths[s] = 5;
    dist.Build(lengths, kMaxDistSymbols, 6, false);
    return Codes();
}

bool Inflater::Dynamic() {
    static constexpr uint8_t kOrder[kBlCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
    uint32_t hlit, hdist, hclen;
    if (!br.Get(5, &hlit) || !br.Get(5, &hdist) || !br.Get(4, &hclen)) return false;
    const int32_t nlen = int32_t(hlit) + 257;
    const int32_t ndist = int32_t(hdist) + 1;
    if (nlen > kLCodes || ndist > kDCodes) return false;

    uint8_t lengths[kLCodes + kDCodes] = {};
    for (uint32_t i = 0; i < hclen + 4; ++i) {
        uint32_t v;
        if (!br.Get(3, &v)) return false;
        lengths[kOrder[i]] = uint8_t(v);
    }
    if (!codeLengths.Build(lengths, kBlCodes, 7, false)) return false;
    if (codeLengths.count[0] == kBlCodes) return false;

    std::memset(lengths, 0, sizeof lengths);
    int32_t index = 0;
    while (index < nlen + ndist) {
        int32_t sym = codeLengths.Decode(br);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[index++] = uint8_t(sym);
            continue;
        }
        uint8_t value = 0;
        uint32_t repeat;
        if (sym == 16) {
            if (index == 0) return false;
            value = lengths[index - 1];
            if (!br.Get(2, &repeat)) return false;
            repeat += 3;
        } else if (sym == 17) {
            if (!br.Get(3, &repeat)) return false;
            repeat += 3;
        } else {
            if (!br.Get(7, &repeat)) return false;
            repeat += 11;
        }
        if (int32_t(repeat) > nlen + ndist - index) return false;
        while (repeat-- > 0)
            lengths[index++] = value;
    }
    if (lengths[kEndBlock] == 0) return false;
    if (!lit.Build(lengths, nlen, 9, true)) return false;
    if (!dist.Build(lengths + nlen, ndist, 6, true)) return false;
    return Codes();
}

} // namespace

int32_t PackDecompress(const void* src, uint32_t srcLen, void* dst, uint32_t dstLen) {
    // The result must fit the positive range of the return value.
    if (dstLen > 0x7FFFFFFFu) dstLen = 0x7FFFFFFFu;
    Inflater inf;
    inf.br = BitReader{static_cast<const uint8_t*>(src), srcLen, 0, 0, 0};
    inf.out = static_cast<uint8_t*>(dst);
    inf.outLen = dstLen;
    inf.outPos = 0;
    uint32_t last, type;
    do {
        if (!inf.br.Get(1, &last) || !inf.br.Get(2, &type)) return -1;
        bool ok;
        switch (type) {
        case 0:
            ok = inf.Stored();
            break;
        case 1:
            ok = inf.Fixed();
            break;
        case 2:
            ok = inf.Dynamic();
            break;
        default:
            ok = false;
            break;
        }
        if (!ok) return -1;
    } while (!last);
    return int32_t(inf.outPos);
}
