/*
 * Packs bytes into a self-contained LZ block and unpacks it again. Compress walks the input once,
 * gathers unmatched bytes in a literal part and writes a control part that alternates literal run
 * lengths with matches, starting with a run. Expand replays that alternation, taking runs from the
 * literal part and matches from output already written. Writer and reader share the prefix codes,
 * so both sides have to change together. One object holds one block, which Assign and Compress
 * replace and Expand leaves as it is.
 */
#include "Vrek/Io/SLzPack.h"

#include "Platform/PlatBytes.h"
#include "Vrek/Kernel/SMemory.h"

#include <cstring>
#include <vector>

namespace {

// Largest match distance of each level; level 5 stores every byte as a literal.
constexpr int32_t kWindow[6] = {0, 259, 83, 339, 1363, 0};
// Distances and lengths are stored less this minimum. A match copies no byte it produces itself,
// so its distance is at least its length and neither goes below 4.
constexpr int32_t kMinMatch = 4;
// Method 1 stores run lengths in at most four 7-bit groups.
constexpr uint64_t kMaxByteRun = 1u << 28;

// Prefix code C(k, s, G): group g holds 2^(k + s(g-1)) values and is written as g - 1
// one-bits, a zero-bit unless g - 1 = G, then the offset in the group's width.
struct PrefixCode {
    int base;
    int step;
    int maxOnes;
};
constexpr PrefixCode kRunCode{3, 2, 16};
// Level 2 has groups of 16 and 64 values, so the largest stored number is 79 and the largest
// distance 79 + 4 = 83; levels 3 and 4 add groups of 256 and 1024, giving 339 and 1363. kWindow
// has to stay in step with these sums.
constexpr PrefixCode MatchCode(int method) {
    return PrefixCode{4, 2, method - 1};
}

// Writes the control part of one level.
class ControlWriter {
public:
    explicit ControlWriter(int32_t level) : m_level(level) {}

    bool Run(uint64_t n) {
        if (m_level == 1) return PutByteRun(n);
        return PutCode(kRunCode, n);
    }
    bool Match(uint32_t distance, uint32_t length) {
        uint32_t d = distance - kMinMatch, m = length - kMinMatch;
        if (m_level == 1) {
            if (d > 255 || m > 255) return false;
            m_bytes.push_back(static_cast<uint8_t>(d));
            m_bytes.push_back(static_cast<uint8_t>(m));
            return true;
        }
        return PutCode(MatchCode(m_level), d) && PutCode(MatchCode(m_level), m);
    }
    // The bit stream always ends with a partial byte, so a whole number of bits adds a zero
    // byte; readers rely on that length.
    std::vector<uint8_t>& Finish() {
        if (m_level >= 2 && m_level <= 4)
            m_bytes.push_back(static_cast<uint8_t>(m_bits << (8 - m_bitCount)));
        return m_bytes;
    }

private:
    // Writes 7 bits a byte, highest group first, with the top bit set on each byte but the last:
    // 300 becomes 0x82 0x2C (2 * 128 + 44).
    bool PutByteRun(uint64_t n) {
        if (n >= kMaxByteRun) return false;
        int groups = n < (1u << 7) ? 1 : n < (1u << 14) ? 2 : n < (1u << 21) ? 3 : 4;
        for (int g = groups - 1; g >= 0; --g) {
            uint8_t b = static_cast<uint8_t>((n >> (7 * g)) & 0x7F);
            m_bytes.push_back(g ? static_cast<uint8_t>(b | 0x80) : b);
        }
        return true;
    }
    void PutBit(uint32_t bit) {
        m_bits = static_cast<uint8_t>(m_bits << 1 | bit);
        if (++m_bitCount == 8) {
            m_bytes.push_back(m_bits);
            m_bits = 0;
            m_bitCount = 0;
        }
    }
    // Subtracts whole groups from v until the rest fits the current width. With kRunCode, 10 is
    // past the 8 values of the first group, so it is written as a one, a zero, then 2 in five
    // bits: 1000010.
    bool PutCode(const PrefixCode& code, uint64_t v) {
        uint64_t first = 0;
        int width = code.base, ones = 0;
        while (ones < code.maxOnes && v - first >= (uint64_t{1} << width)) {
            first += uint64_t{1} << width;
            width += code.step;
            ++ones;
        }
        if (v - first >= (uint64_t{1} << width)) return false;
        for (int i = 0; i < ones; ++i)
            PutBit(1);
        // The last group needs no closing zero, since the reader stops counting ones at maxOnes.
        if (ones < code.maxOnes) PutBit(0);
        for (int i = width - 1; i >= 0; --i)
            PutBit(static_cast<uint32_t>((v - first) >> i) & 1);
        return true;
    }

    int32_t m_level;
    std::vector<uint8_t> m_bytes;
    uint8_t m_bits = 0;
    int m_bitCount = 0;
};

// Reads the control part of one method; every read is bounded by the part's end.
class ControlReader {
public:
    ControlReader(int method, const uint8_t* p, uint32_t size)
        : m_method(method), m_p(p), m_size(size) {}

    bool Run(uint64_t* n) {
        if (m_method != 1) return GetCode(kRunCode, n);
        uint64_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (m_pos >= m_size) return false;
            uint8_t b = m_p[m_pos++];
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) {
                *n = v;
                return true;
            }
        }
        return false;
    }
    bool Match(uint64_t* distance, uint64_t* length) {
        uint64_t d, m;
        if (m_method == 1) {
            // m_pos never passes m_size, so the unsigned difference cannot wrap.
            if (m_size - m_pos < 2) return false;
            d = m_p[m_pos];
            m = m_p[m_pos + 1];
            m_pos += 2;
        } else if (!GetCode(MatchCode(m_method), &d) || !GetCode(MatchCode(m_method), &m)) {
            return false;
        }
        *distance = d + kMinMatch;
        *length = m + kMinMatch;
        return true;
    }

private:
    bool GetBit(uint32_t* bit) {
        if (m_pos >= m_size) return false;
        *bit = (m_p[m_pos] >> (7 - m_bitPos)) & 1;
        if (++m_bitPos == 8) {
            m_bitPos = 0;
            ++m_pos;
        }
        return true;
    }
    bool GetCode(const PrefixCode& code, uint64_t* v) {
        uint64_t first = 0;
        int width = code.base, ones = 0;
        uint32_t bit = 0;
        while (ones < code.maxOnes) {
            if (!GetBit(&bit)) return false;
            if (!bit) break;
            first += uint64_t{1} << width;
            width += code.step;
            ++ones;
        }
        uint64_t offset = 0;
        for (int i = 0; i < width; ++i) {
            if (!GetBit(&bit)) return false;
            offset = offset << 1 | bit;
        }
        *v = first + offset;
        return true;
    }

    int m_method;
    const uint8_t* m_p;
    uint32_t m_size;
    uint32_t m_pos = 0;
    int m_bitPos = 0;
};

// The shortest match of at least four bytes in the window before p; of equal lengths the
// nearest. Candidates inside a compared run are skipped. Returns the length, 0 for none.
int32_t FindMatch(const uint8_t* src, int32_t size, int32_t p, int32_t window, int32_t* from) {
    int32_t best = INT32_MAX, found = 0;
    int32_t c = p > window ? p - window : 0;
    while (c < p) {
        const void* hit = std::memchr(src + c, src[p], static_cast<size_t>(p - c));
        if (!hit) break;
        c = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - src);
        // The match may run neither into p, where it would read bytes it produces itself, nor past
        // the end of the input.
        int32_t limit = p - c < size - p ? p - c : size - p;
        int32_t length = 1;
        while (length < limit && src[c + length] == src[p + length])
            ++length;
        // The <= lets a later, nearer candidate win a tie: in abcdabcdabcd at p = 8, both 0 and 4
        // match four bytes, and 4 is kept.
        if (length >= kMinMatch && length <= best) {
            best = length;
            found = length;
            *from = c;
        }
        c += length;
    }
    return found;
}

} // namespace

bool LzReadHeader(const void* block, size_t available, LzHeader* out) {
    if (!block || available < kLzHeaderSize) return false;
    const uint8_t* p = static_cast<const uint8_t*>(block);
    LzHeader h{plat::LoadLe16(p),     plat::LoadLe16(p + 2),  plat::LoadLe32(p + 4),
               plat::LoadLe32(p + 8), plat::LoadLe32(p + 12), plat::LoadLe32(p + 16)};
    // The sum is made in 64 bits so that huge part sizes cannot wrap round to a small total.
    uint64_t parts = uint64_t{kLzHeaderSize} + h.control + h.literal;
    if (h.format != 1 || h.total == 0 || h.total != parts || h.total > available) return false;
    if (out) *out = h;
    return true;
}

void LzCopy(void* dst, const void* src, size_t n) {
    // An empty copy may come with a null pointer, as when Expand unpacks an empty level 5 block
    // into a null dst.
    if (n) std::memmove(dst, src, n);
}

SLzPack::~SLzPack() {
    Release();
}

void SLzPack::Release() {
    MemFree(m_block);
    m_block = nullptr;
    m_unpackedSize = 0;
    m_packedSize = 0;
}

int32_t SLzPack::Assign(const void* block, size_t available) {
    // The held block is freed first, so block must not point into it, and a failure further down
    // leaves the object empty.
    Release();
    if (!block) return 0;
    LzHeader h;
    if (!LzReadHeader(block, available, &h)) return -1;
    m_block = static_cast<uint8_t*>(MemAlloc(h.total));
    if (!m_block) return -1;
    std::memcpy(m_block, block, h.total);
    m_unpackedSize = h.unpacked;
    m_packedSize = h.total;
    return 0;
}

// For example, abcdabcdabcd at level 1 gives the literals abcd and the control bytes 4, 0, 0, 0,
// 0, 0: run 4, match (4, 4), run 0, match (4, 4). With the header that is 30 bytes.
int32_t SLzPack::Compress(const void* src, int32_t size, int32_t level) {
    Release();
    if (level < 1 || level > 5 || size < 0 || (size > 0 && !src)) return -1;
    const uint8_t* data = static_cast<const uint8_t*>(src);
    std::vector<uint8_t> literals;
    ControlWriter control(level);
    if (level == 5) {
        literals.assign(data, data + size);
    } else {
        uint64_t run = 0;
        bool endedOnMatch = false;
        for (int32_t p = 0; p < size;) {
            int32_t from = 0;
            int32_t length = FindMatch(data, size, p, kWindow[level], &from);
            if (!length) {
                literals.push_back(data[p]);
                ++run;
                ++p;
                continue;
            }
            // A match directly after another is still preceded by a run of 0, because Expand reads
            // a run before each match.
            if (!control.Run(run) || !control.Match(static_cast<uint32_t>(p - from), length))
                return -1;
            p += length;
            run = 0;
            endedOnMatch = p == size;
        }
        // Input that ends on a match needs no closing run, since Expand stops once the output is
        // complete. Empty input still writes one run of 0, which Expand never reads.
        if (!endedOnMatch && !control.Run(run)) return -1;
    }
    std::vector<uint8_t>& ctrl = control.Finish();
    uint64_t total = uint64_t{kLzHeaderSize} + ctrl.size() + literals.size();
    if (total > UINT32_MAX) return -1;
    m_block = static_cast<uint8_t*>(MemAlloc(static_cast<size_t>(total)));
    if (!m_block) return -1;
    plat::StoreLe16(m_block, 1);
    plat::StoreLe16(m_block + 2, static_cast<uint16_t>(level));
    plat::StoreLe32(m_block + 4, static_cast<uint32_t>(total));
    plat::StoreLe32(m_block + 8, static_cast<uint32_t>(ctrl.size()));
    plat::StoreLe32(m_block + 12, static_cast<uint32_t>(literals.size()));
    plat::StoreLe32(m_block + 16, static_cast<uint32_t>(size));
    if (!ctrl.empty()) std::memcpy(m_block + kLzHeaderSize, ctrl.data(), ctrl.size());
    if (!literals.empty())
        std::memcpy(m_block + kLzHeaderSize + ctrl.size(), literals.data(), literals.size());
    m_unpackedSize = static_cast<uint32_t>(size);
    m_packedSize = static_cast<uint32_t>(total);
    return 0;
}

int32_t SLzPack::Expand(void* dst, size_t capacity) {
    LzHeader h;
    if (!m_block || !LzReadHeader(m_block, m_packedSize, &h) || h.unpacked > capacity) return -1;
    if (h.unpacked > 0 && !dst) return -1;
    uint8_t* out = static_cast<uint8_t*>(dst);
    const uint8_t* lit = m_block + kLzHeaderSize + h.control;
    uint64_t litLeft = h.literal;
    if (h.method == 5) {
        // Every byte is a literal.
        if (h.literal != h.unpacked) return -1;
        LzCopy(out, lit, h.unpacked);
        return 0;
    }
    if (h.method < 1 || h.method > 4) return -1;
    ControlReader control(h.method, m_block + kLzHeaderSize, h.control);
    uint64_t pos = 0, remaining = h.unpacked;
    while (remaining > 0) {
        uint64_t run;
        // A run above remaining would write past the output, and one above litLeft would read past
        // the literal part. Bytes written before a bad entry stay in dst.
        if (!control.Run(&run) || run > remaining || run > litLeft) return -1;
        LzCopy(out + pos, lit, run);
        lit += run;
        litLeft -= run;
        pos += run;
        remaining -= run;
        // A block that ends on literals has no match after its last run.
        if (remaining == 0) break;
        // A distance above pos would point before the start of dst. A length above distance would
        // need bytes this match has yet to write, which LzCopy does not repeat as a byte-by-byte
        // copy would.
        uint64_t distance, length;
        // A match never overlaps the bytes it produces.
        if (!control.Match(&distance, &length) || distance > pos || length > distance ||
            length > remaining)
            return -1;
        LzCopy(out + pos, out + pos - distance, length);
        pos += length;
        remaining -= length;
    }
    return 0;
}
