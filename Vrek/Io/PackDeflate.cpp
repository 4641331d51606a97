/*
 * Compresses a buffer into a raw deflate stream. FillWindow copies input into a sliding window,
 * hash chains find earlier copies of the bytes at strstart, and the greedy or lazy loop records
 * literals and matches while counting symbol frequencies. When BlockFull says so, FlushBlock
 * builds Huffman trees from the counts, sends them, replays the recorded symbols and clears the
 * counts. All state lives in one shared Deflater that PackCompress resets, so calls must not
 * overlap.
 */
#include "Vrek/Io/PackDeflate.h"

#include "Vrek/Io/PackDeflateTables.h"
#include "Vrek/Kernel/SDebug.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace pack_deflate;

constexpr int32_t kWSize = 32768;
constexpr int32_t kWMask = kWSize - 1;
constexpr int32_t kWindowSize = 2 * kWSize;
constexpr int32_t kMinMatch = 3;
constexpr int32_t kMaxMatch = 258;
// 262: room for the longest match plus the next string to hash. Holding matches to 32506 back,
// this much short of the window size, keeps their source in the window after a slide.
constexpr int32_t kMinLookahead = kMaxMatch + kMinMatch + 1;
constexpr int32_t kMaxDist = kWSize - kMinLookahead;
constexpr int32_t kHashBits = 13;
constexpr int32_t kHashSize = 1 << kHashBits;
constexpr int32_t kHashMask = kHashSize - 1;
// 5, so three further updates shift a byte by 15, past the 13 bits kept, and the hash covers just
// the last three bytes.
constexpr int32_t kHashShift = (kHashBits + kMinMatch - 1) / kMinMatch;
constexpr int32_t kTooFar = 4096;
constexpr int32_t kLitBufSize = 8192;

constexpr int32_t kMaxBits = 15;
constexpr int32_t kMaxBlBits = 7;
constexpr int32_t kHeapSize = 2 * kLCodes + 1;

constexpr int32_t kRep3To6 = 16;
constexpr int32_t kRepZ3To10 = 17;
constexpr int32_t kRepZ11To138 = 18;

struct LevelConfig {
    // A held match this long cuts the chain limit to a quarter.
    uint16_t goodLength;
    // In lazy mode, a held match this long stops the search for a better one; in greedy mode, the
    // longest match whose inner strings are hashed.
    uint16_t maxLazy;
    uint16_t niceLength;
    uint16_t maxChain;
    bool lazy;
};

constexpr LevelConfig kLevels[10] = {
    {0, 0, 0, 0, false},        {4, 4, 8, 4, false},     {4, 5, 16, 8, false},
    {4, 6, 32, 32, false},      {4, 4, 16, 16, true},    {8, 16, 32, 32, true},
    {8, 16, 128, 128, true},    {8, 32, 128, 256, true}, {32, 128, 258, 1024, true},
    {32, 258, 258, 4096, true},
};

constexpr uint8_t kBlOrder[kBlCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                        11, 4,  12, 3, 13, 2, 14, 1, 15};

// One Huffman tree: leaves 0..elems-1, inner nodes after them.
struct Tree {
    uint32_t freq[kHeapSize];
    uint16_t len[kHeapSize];
    uint16_t dad[kHeapSize];
    uint16_t code[kHeapSize];
    int32_t elems;
    int32_t maxLength;
    int32_t maxCode;
};

struct Deflater {
    // Input: the window, with slack so the rolling hash may look past the data's end.
    uint8_t window[kWindowSize + kMaxMatch + 8];
    // Latest window position for each hash. 0 ends a chain, so position 0 is never offered as a
    // match.
    uint16_t head[kHashSize];
    uint16_t prev[kWSize];
    const uint8_t* src;
    uint32_t srcLen;
    uint32_t srcPos;

    int32_t strstart;
    int32_t lookahead;
    int32_t matchStart;
    int32_t matchLength;
    int32_t prevLength;
    int32_t prevMatch;
    bool matchAvailable;
    // Signed, since a slide can push it below zero when the block began in the dropped half.
    int64_t blockStart;
    uint32_t insH;
    LevelConfig cfg;
    int32_t level;

    // Symbols of the block being collected: a distance of 0 marks a literal.
    uint8_t litBuf[kLitBufSize];
    uint16_t distBuf[kLitBufSize];
    int32_t lastLit;
    int32_t matches;

    Tree ltree;
    Tree dtree;
    Tree bltree;
    int32_t heap[kHeapSize];
    int32_t heapLen;
    int32_t heapMax;
    uint8_t depth[kHeapSize];
    uint16_t blCount[kMaxBits + 1];

    // Output.
    uint8_t* dst;
    uint32_t dstLen;
    uint32_t dstPos;
    uint64_t bitBuf;
    int32_t bitCount;
    bool overflow;

    // Packs low bits first and leaves at most 7 bits waiting between calls. A value with bits at
    // or above length would spoil the next field.
    void SendBits(uint32_t value, int32_t length) {
        bitBuf |= uint64_t(value) << bitCount;
        bitCount += length;
        while (bitCount >= 8) {
            PutByte(uint8_t(bitBuf));
            bitBuf >>= 8;
            bitCount -= 8;
        }
    }
    // A full destination drops the byte and latches overflow, which ends the compress loops and
    // makes PackCompress return 0.
    void PutByte(uint8_t b) {
        if (dstPos < dstLen)
            dst[dstPos++] = b;
        else
            overflow = true;
    }
    void Windup() {
        if (bitCount > 0) PutByte(uint8_t(bitBuf));
        bitBuf = 0;
        bitCount = 0;
    }
    void SendCode(int32_t c, const Tree& t) { SendBits(t.code[c], t.len[c]); }

    void UpdateHash(uint8_t c) { insH = ((insH << kHashShift) ^ c) & kHashMask; }
    // Enters the string at pos into its hash chain and returns the previous head.
    int32_t InsertString(int32_t pos) {
        // Only the third byte is added: insH must already hold the first two, so positions are
        // entered one after another or the hash is restarted.
        UpdateHash(window[pos + kMinMatch - 1]);
        int32_t h = head[insH];
        prev[pos & kWMask] = uint16_t(h);
        head[insH] = uint16_t(pos);
        return h;
    }

    void FillWindow();
    bool Advance(int32_t* hashHead);
    int32_t LongestMatch(int32_t curMatch);
    bool TallyLit(uint8_t c);
    bool TallyDist(int32_t dist, int32_t len);
    bool BlockFull();
    void InitBlock();
    void FlushBlock(bool last);
    void CompressGreedy();
    void CompressLazy();

    void PqDownHeap(const Tree& t, int32_t k);
    bool Smaller(const Tree& t, int32_t n, int32_t m) const {
        return t.freq[n] < t.freq[m] || (t.freq[n] == t.freq[m] && depth[n] <= depth[m]);
    }
    void BuildTree(Tree& t);
    void GenBitLen(Tree& t);
    void GenCodes(Tree& t);
    void ScanTree(const Tree& t);
    void SendTree(const Tree& t);
    int32_t BuildBlTree();
    void SendAllTrees(int32_t lcodes, int32_t dcodes, int32_t blcodes);
    void CompressBlock();
};

Deflater g_deflater;

// Copies until the window is full or the source ends. A lookahead under 262 with input left
// therefore means strstart has passed 65274, and the slide makes room.
void Deflater::FillWindow() {
    if (strstart >= kWSize + kMaxDist) {
        std::memcpy(window, window + kWSize, kWSize);
        matchStart -= kWSize;
        strstart -= kWSize;
        blockStart -= kWSize;
        // Positions in the dropped half become 0, the end-of-chain mark; 40000 becomes 7232.
        for (auto& h : head)
            h = h >= kWSize ? uint16_t(h - kWSize) : 0;
        for (auto& p : prev)
            p = p >= kWSize ? uint16_t(p - kWSize) : 0;
    }
    uint32_t more = uint32_t(kWindowSize - lookahead - strstart);
    uint32_t n = std::min(more, srcLen - srcPos);
    if (n != 0) std::memcpy(window + strstart + lookahead, src + srcPos, n);
    srcPos += n;
    lookahead += int32_t(n);
}

// Walks the chain from newest to oldest and returns the longest length found, or prevLength when
// nothing beats it; matchStart changes only on a longer find. The caller passes a nonzero position
// within kMaxDist.
int32_t Deflater::LongestMatch(int32_t curMatch) {
    uint32_t chain = cfg.maxChain;
    const int32_t maxLen = std::min(kMaxMatch, lookahead);
    // Capped at maxLen, so a match that fills the lookahead ends the search before best could
    // index past the data.
    const int32_t nice = std::min<int32_t>(cfg.niceLength, maxLen);
    const int32_t limit = strstart > kMaxDist ? strstart - kMaxDist : 0;
    int32_t best = prevLength;
    if (best >= maxLen) return best;
    if (prevLength >= cfg.goodLength) chain >>= 2;
    const uint8_t* scan = window + strstart;
    do {
        const uint8_t* match = window + curMatch;
        // A longer match must also agree at offsets best and best - 1, so those bytes rule out
        // most candidates early. The continue goes to the loop condition, which still steps along
        // the chain.
        if (match[best] != scan[best] || match[best - 1] != scan[best - 1] || match[0] != scan[0] ||
            match[1] != scan[1])
            continue;
        int32_t len = 2;
        while (len < maxLen && match[len] == scan[len])
            ++len;
        if (len > best) {
            matchStart = curMatch;
            best = len;
            if (len >= nice) break;
        }
    } while ((curMatch = prev[curMatch & kWMask]) > limit && --chain != 0);
    return best;
}

bool Deflater::TallyLit(uint8_t c) {
    distBuf[lastLit] = 0;
    litBuf[lastLit++] = c;
    ltree.freq[c]++;
    return BlockFull();
}

// Lengths 3 to 258 are kept as 0 to 255 to fit a byte. The distance is kept unreduced, at least 1,
// which leaves 0 free for literals.
bool Deflater::TallyDist(int32_t dist, int32_t len) {
    distBuf[lastLit] = uint16_t(dist);
    litBuf[lastLit++] = uint8_t(len - kMinMatch);
    matches++;
    ltree.freq[LengthCode(len - kMinMatch) + kLiterals + 1]++;
    dtree.freq[DistCode(dist - 1)]++;
    return BlockFull();
}

// A block ends when the symbol buffer is full, or early, every 4096 symbols above level 2,
// when it holds few matches and already promises to halve its input.
bool Deflater::BlockFull() {
    if (level > 2 && (lastLit & 0xFFF) == 0) {
        // Estimates 8 bits per symbol plus 5 and the extra bits per distance. 4096 symbols with
        // 1000 matches of 8 extra bits give 45768 bits, or 5721 bytes, so 12000 bytes of input
        // would end the block.
        uint64_t outLength = uint64_t(lastLit) * 8;
        int64_t inLength = strstart - blockStart;
        for (int32_t d = 0; d < kDCodes; ++d)
            outLength += uint64_t(dtree.freq[d]) * (5 + kExtraDBits[d]);
        outLength >>= 3;
        if (matches < lastLit / 2 && int64_t(outLength) < inLength / 2) return true;
    }
    return lastLit == kLitBufSize - 1 || matches == kLitBufSize;
}

void Deflater::InitBlock() {
    std::fill(std::begin(ltree.freq), std::end(ltree.freq), 0u);
    std::fill(std::begin(dtree.freq), std::end(dtree.freq), 0u);
    std::fill(std::begin(bltree.freq), std::end(bltree.freq), 0u);
    // Each block ends with this symbol, so it needs a code; it also keeps the literal code count
    // at 257 or more, which SendAllTrees relies on.
    ltree.freq[kEndBlock] = 1;
    lastLit = 0;
    matches = 0;
}

void Deflater::PqDownHeap(const Tree& t, int32_t k) {
    int32_t v = heap[k];
    int32_t j = k << 1;
    while (j <= heapLen) {
        if (j < heapLen && Smaller(t, heap[j + 1], heap[j])) j++;
        if (Smaller(t, v, heap[j])) break;
        heap[k] = heap[j];
        k = j;
        j <<= 1;
    }
    heap[k] = v;
}

// Joins the two rarest nodes until one is left. Nodes taken out are stacked down from the top end
// of heap, so heap[heapMax] ends as the root and parents come before their children.
void Deflater::BuildTree(Tree& t) {
    int32_t maxCode = -1;
    heapLen = 0;
    heapMax = kHeapSize;
    for (int32_t n = 0; n < t.elems; ++n) {
        if (t.freq[n] != 0) {
            heap[++heapLen] = maxCode = n;
            depth[n] = 0;
        } else {
            t.len[n] = 0;
        }
    }
    // The format wants at least one distance code, and a lone code still takes one bit:
    // give every tree at least two codes.
    while (heapLen < 2) {
        // With no distances at all, codes 0 and 1 are added; with only code 5, code 0 is.
        int32_t node = heap[++heapLen] = (maxCode < 2 ? ++maxCode : 0);
        t.freq[node] = 1;
        depth[node] = 0;
    }
    t.maxCode = maxCode;
    for (int32_t n = heapLen / 2; n >= 1; --n)
        PqDownHeap(t, n);

    int32_t node = t.elems;
    do {
        int32_t n = heap[1];
        heap[1] = heap[heapLen--];
        PqDownHeap(t, 1);
        int32_t m = heap[1];
        heap[--heapMax] = n;
        heap[--heapMax] = m;
        t.freq[node] = t.freq[n] + t.freq[m];
        depth[node] = uint8_t(std::max(depth[n], depth[m]) + 1);
        t.dad[n] = t.dad[m] = uint16_t(node);
        heap[1] = node++;
        PqDownHeap(t, 1);
    } while (heapLen >= 2);
    heap[--heapMax] = heap[1];

    GenBitLen(t);
    GenCodes(t);
}

// Code lengths from the tree, limited to the tree's maximum length.
void Deflater::GenBitLen(Tree& t) {
    std::fill(std::begin(blCount), std::end(blCount), 0);
    // The root has length 0, and going up the array meets each parent before its children, so one
    // pass sets every depth.
    t.len[heap[heapMax]] = 0;
    int32_t overflowCount = 0;
    int32_t h;
    for (h = heapMax + 1; h < kHeapSize; ++h) {
        int32_t n = heap[h];
        int32_t bits = t.len[t.dad[n]] + 1;
        if (bits > t.maxLength) {
            bits = t.maxLength;
            overflowCount++;
        }
        t.len[n] = uint16_t(bits);
        if (n > t.maxCode) continue;
        blCount[bits]++;
    }
    if (overflowCount == 0) return;
    // Move leaves up from the deepest level until the lengths form a complete code again.
    do {
        int32_t bits = t.maxLength - 1;
        while (blCount[bits] == 0)
            bits--;
        // One leaf moves down a level and an overlong leaf becomes its sibling: with a limit of 15
        // and the leaf at 13, level 13 loses one, 14 gains two and 15 loses one. Each pass settles
        // two overflows.
        blCount[bits]--;
        blCount[bits + 1] += 2;
        blCount[t.maxLength]--;
        overflowCount -= 2;
    } while (overflowCount > 0);
    // Hands the lengths out again from the rarest leaf, at the array's end, which gets the longest
    // code.
    h = kHeapSize;
    for (int32_t bits = t.maxLength; bits != 0; --bits) {
        int32_t n = blCount[bits];
        while (n != 0) {
            int32_t m = heap[--h];
            if (m > t.maxCode) continue;
            t.len[m] = uint16_t(bits);
            n--;
        }
    }
}

// Uses the blCount that GenBitLen just left for the same tree. One code of length 1, one of 2 and
// two of 3 start at 0, 10 and 110. Each is stored reversed, 110 as 011, because SendBits sends the
// low bit first while decoders read a code from its top bit.
void Deflater::GenCodes(Tree& t) {
    uint16_t nextCode[kMaxBits + 1];
    uint32_t code = 0;
    for (int32_t bits = 1; bits <= kMaxBits; ++bits) {
        code = (code + blCount[bits - 1]) << 1;
        nextCode[bits] = uint16_t(code);
    }
    for (int32_t n = 0; n <= t.maxCode; ++n) {
        int32_t len = t.len[n];
        if (len == 0) continue;
        uint32_t c = nextCode[len]++;
        uint32_t r = 0;
        for (int32_t i = 0; i < len; ++i, c >>= 1)
            r = (r << 1) | (c & 1);
        t.code[n] = uint16_t(r);
    }
}

// Walks a tree's code lengths in runs as they are sent: calls emit(length, count, prevlen)
// for every run, with the run-length rules of the format.
template <class Emit> void WalkRuns(const Tree& t, Emit emit) {
    int32_t prevlen = -1;
    int32_t nextlen = t.len[0];
    int32_t count = 0;
    int32_t maxCount = 7;
    int32_t minCount = 4;
    if (nextlen == 0) maxCount = 138, minCount = 3;
    for (int32_t n = 0; n <= t.maxCode; ++n) {
        int32_t curlen = nextlen;
        nextlen = n + 1 <= t.maxCode ? t.len[n + 1] : -1;
        if (++count < maxCount && curlen == nextlen) continue;
        emit(curlen, count, prevlen, minCount);
        count = 0;
        prevlen = curlen;
        // A run that goes on needs no fresh length, so it holds 6 repeats at most instead of 1 +
        // 6. Ten lengths of 8 come out as runs of 7 and 3: the length, repeat 6, repeat 3.
        if (nextlen == 0)
            maxCount = 138, minCount = 3;
        else if (curlen == nextlen)
            maxCount = 6, minCount = 3;
        else
            maxCount = 7, minCount = 4;
    }
}

// Must take the same branches as SendTree, or SendTree could meet a symbol that was given no code.
void Deflater::ScanTree(const Tree& t) {
    WalkRuns(t, [&](int32_t curlen, int32_t count, int32_t prevlen, int32_t minCount) {
        if (count < minCount) {
            bltree.freq[curlen] += count;
        } else if (curlen != 0) {
            if (curlen != prevlen) bltree.freq[curlen]++;
            bltree.freq[kRep3To6]++;
        } else if (count <= 10) {
            bltree.freq[kRepZ3To10]++;
        } else {
            bltree.freq[kRepZ11To138]++;
        }
    });
}

void Deflater::SendTree(const Tree& t) {
    WalkRuns(t, [&](int32_t curlen, int32_t count, int32_t prevlen, int32_t minCount) {
        if (count < minCount) {
            do
                SendCode(curlen, bltree);
            while (--count != 0);
        } else if (curlen != 0) {
            if (curlen != prevlen) {
                SendCode(curlen, bltree);
                count--;
            }
            SendCode(kRep3To6, bltree);
            SendBits(count - 3, 2);
        } else if (count <= 10) {
            SendCode(kRepZ3To10, bltree);
            SendBits(count - 3, 3);
        } else {
            SendCode(kRepZ11To138, bltree);
            SendBits(count - 11, 7);
        }
    });
}

// Needs the final lengths of both other trees. Returns the last rank worth sending, at least 3
// because the block header cannot state fewer than 4 lengths.
int32_t Deflater::BuildBlTree() {
    ScanTree(ltree);
    ScanTree(dtree);
    BuildTree(bltree);
    int32_t maxBlIndex;
    for (maxBlIndex = kBlCodes - 1; maxBlIndex >= 3; --maxBlIndex)
        if (bltree.len[kBlOrder[maxBlIndex]] != 0) break;
    return maxBlIndex;
}

void Deflater::SendAllTrees(int32_t lcodes, int32_t dcodes, int32_t blcodes) {
    SendBits(lcodes - 257, 5);
    SendBits(dcodes - 1, 5);
    SendBits(blcodes - 4, 4);
    for (int32_t rank = 0; rank < blcodes; ++rank)
        SendBits(bltree.len[kBlOrder[rank]], 3);
    SendTree(ltree);
    SendTree(dtree);
}

// Replays the symbols in order with the codes just built. A length of 14 is held as 11; its code
// covers 13 and 14, so one extra bit, a 1, follows.
void Deflater::CompressBlock() {
    for (int32_t i = 0; i < lastLit; ++i) {
        uint32_t dist = distBuf[i];
        uint32_t lc = litBuf[i];
        if (dist == 0) {
            SendCode(int32_t(lc), ltree);
            continue;
        }
        int32_t code = LengthCode(lc);
        SendCode(code + kLiterals + 1, ltree);
        if (kExtraLBits[code] != 0) SendBits(lc - kBaseLength[code], kExtraLBits[code]);
        dist--;
        code = DistCode(dist);
        SendCode(code, dtree);
        if (kExtraDBits[code] != 0) SendBits(dist - kBaseDist[code], kExtraDBits[code]);
    }
    SendCode(kEndBlock, ltree);
}

// Every block is sent with dynamic codes, even where stored or fixed codes were shorter.
void Deflater::FlushBlock(bool last) {
    // The order matters: BuildBlTree scans the lengths of the first two trees, and InitBlock may
    // clear the counts and symbols only once they are sent.
    BuildTree(ltree);
    BuildTree(dtree);
    int32_t maxBlIndex = BuildBlTree();
    // The low bit flags the last block and the next two hold type 2, dynamic codes: 4, or 5 for
    // the last.
    SendBits((2 << 1) + (last ? 1 : 0), 3);
    SendAllTrees(ltree.maxCode + 1, dtree.maxCode + 1, maxBlIndex + 1);
    CompressBlock();
    InitBlock();
    if (last) Windup();
    blockStart = strstart;
}

// Keeps the lookahead filled and enters the string at the current position into the hash
// chains; false at the end of the input.
bool Deflater::Advance(int32_t* hashHead) {
    if (lookahead < kMinLookahead) {
        FillWindow();
        if (lookahead == 0) return false;
    }
    *hashHead = lookahead >= kMinMatch ? InsertString(strstart) : 0;
    return true;
}

void Deflater::CompressGreedy() {
    int32_t hashHead;
    while (Advance(&hashHead)) {
        // prevLength stays 2 on this path, so a match of 3 or more is accepted.
        if (hashHead != 0 && strstart - hashHead <= kMaxDist) matchLength = LongestMatch(hashHead);
        bool flush;
        if (matchLength >= kMinMatch) {
            flush = TallyDist(strstart - matchStart, matchLength);
            lookahead -= matchLength;
            // Short matches enter their inner strings into the chains; long ones restart
            // the hash after the match.
            if (matchLength <= cfg.maxLazy && lookahead >= kMinMatch) {
                matchLength--;
                do {
                    strstart++;
                    InsertString(strstart);
                } while (--matchLength != 0);
                strstart++;
            } else {
                strstart += matchLength;
                matchLength = 0;
                // Loads two bytes, so that the next InsertString completes the hash with the
                // third.
                insH = window[strstart];
                UpdateHash(window[strstart + 1]);
            }
        } else {
            flush = TallyLit(window[strstart]);
            lookahead--;
            strstart++;
        }
        if (flush) FlushBlock(false);
        if (overflow) return;
    }
    FlushBlock(true);
}

// Holds each match for one position and emits it only if the next position finds nothing longer.
void Deflater::CompressLazy() {
    int32_t hashHead;
    while (Advance(&hashHead)) {
        // Copied after Advance, because a slide shifts matchStart but not prevMatch.
        prevLength = matchLength;
        prevMatch = matchStart;
        matchLength = kMinMatch - 1;
        if (hashHead != 0 && prevLength < cfg.maxLazy && strstart - hashHead <= kMaxDist) {
            matchLength = LongestMatch(hashHead);
            if (matchLength == kMinMatch && strstart - matchStart > kTooFar)
                matchLength = kMinMatch - 1;
        }
        if (prevLength >= kMinMatch && matchLength <= prevLength) {
            // The held match is at least as good as this position's: emit it.
            int32_t maxInsert = strstart + lookahead - kMinMatch;
            bool flush = TallyDist(strstart - 1 - prevMatch, prevLength);
            // The match's first byte left the lookahead when it was held, and its first two
            // strings are already in the chains. A length of 5 thus takes 4 more bytes, steps over
            // three positions in the loop and ends at strstart + 4.
            lookahead -= prevLength - 1;
            prevLength -= 2;
            do {
                if (++strstart <= maxInsert) InsertString(strstart);
            } while (--prevLength != 0);
            matchAvailable = false;
            matchLength = kMinMatch - 1;
            strstart++;
            if (flush) FlushBlock(false);
        } else if (matchAvailable) {
            // This position's match is longer: the previous byte goes out as a literal.
            if (TallyLit(window[strstart - 1])) FlushBlock(false);
            strstart++;
            lookahead--;
        } else {
            matchAvailable = true;
            strstart++;
            lookahead--;
        }
        if (overflow) return;
    }
    // Only a single byte can be held here: a held match leaves at least two bytes of lookahead, so
    // the loop settles it before the input ends.
    if (matchAvailable) {
        TallyLit(window[strstart - 1]);
        matchAvailable = false;
    }
    FlushBlock(true);
}

} // namespace

// Returns the bytes written, or 0 for a bad level or a destination that is too small, which may
// then be partly filled. Empty input still gives one final block, so 0 is never a successful size.
uint32_t PackCompress(const void* src, void* dst, uint32_t srcLen, int32_t level, uint32_t dstLen) {
    if (level < 1 || level > 9) {
        DebugPrintf("fatal:%s\n", "bad pack level");
        return 0;
    }
    Deflater& d = g_deflater;
    std::memset(d.window, 0, sizeof d.window);
    std::memset(d.head, 0, sizeof d.head);
    std::memset(d.prev, 0, sizeof d.prev);
    d.src = static_cast<const uint8_t*>(src);
    d.srcLen = srcLen;
    d.srcPos = 0;
    d.cfg = kLevels[level];
    d.level = level;
    d.dst = static_cast<uint8_t*>(dst);
    d.dstLen = dstLen;
    d.dstPos = 0;
    d.bitBuf = 0;
    d.bitCount = 0;
    d.overflow = false;
    d.ltree.elems = kLCodes;
    d.ltree.maxLength = kMaxBits;
    d.dtree.elems = kDCodes;
    d.dtree.maxLength = kMaxBits;
    d.bltree.elems = kBlCodes;
    d.bltree.maxLength = kMaxBlBits;
    d.InitBlock();

    d.strstart = 0;
    d.blockStart = 0;
    d.lookahead = 0;
    d.FillWindow();
    d.matchStart = 0;
    d.matchLength = d.prevLength = kMinMatch - 1;
    d.prevMatch = 0;
    d.matchAvailable = false;
    d.insH = 0;
    // Must follow FillWindow: it hashes the first two bytes, so the first InsertString adds just
    // its third. Shorter input reads the zeros set above.
    for (int32_t j = 0; j < kMinMatch - 1; ++j)
        d.UpdateHash(d.window[j]);

    if (d.cfg.lazy)
        d.CompressLazy();
    else
        d.CompressGreedy();
    return d.overflow ? 0 : d.dstPos;
}
