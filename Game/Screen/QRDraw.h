#pragma once
// QR Code symbols (Model 2, versions 1-40, levels L/M/Q/H) and the process that draws the
// ranking page's address as one.
//
// QrEncoder turns a byte string into a module matrix: mode segments (numeric, alphanumeric,
// byte, Kanji) chosen by a greedy look-ahead, Reed-Solomon blocks, function patterns,
// codeword placement and one of the eight masks. It allocates nothing: every buffer is a
// member, every table constant data.
//
// QRDraw prefixes a code with the page address, encodes it at version 4, level M with the
// mask chosen by score and draws it as 1090 flat quads: the white quiet zone, then the
// 33 x 33 modules.
#include "Game/Core/DrawPriority.h"
#include "Vrek/Graphic/SGpObj_Prim/SGpObj_PrimD.h"
#include "Vrek/Kernel/SProc.h"

#include <cstdint>

class QrEncoder {
public:
    static constexpr int32_t kMaxSize = 177;
    static constexpr int32_t kMaxDataCodewords = 2956; // version 40, level L
    static constexpr int32_t kMaxCodewords = 3706;     // version 40
    static constexpr int32_t kMaxBlockCodewords = 153;
    static constexpr int32_t kMaxBits = kMaxDataCodewords * 8;

    // Module flags while a matrix is built; a finished matrix holds only 1 and 0.
    static constexpr uint8_t kFunction = 0x20, kFunctionDark = 0x10, kDataBit = 0x02, kValue = 0x01,
                             kDarkMask = kFunctionDark | kValue;

    // Segment mode indicators.
    enum Mode : int32_t { kNumeric = 1, kAlphanumeric = 2, kByte = 4, kKanji = 8 };

    // level 0 L, 1 M, 2 Q, 3 H; version 0 for the smallest that holds the text; autoExtend
    // builds a larger version than requested instead of failing; mask -1 for the one of
    // lowest penalty; a length below 1 reads up to the first NUL. 1 when a symbol was
    // built. On failure (an argument out of range included) the matrix, its size and its
    // version stay as the last success left them.
    int32_t Encode(int32_t level, int32_t version, bool autoExtend, int32_t mask, const char* text,
                   int32_t length);

    int32_t GetSize() const { return m_size; }
    // [x][y], x the column; 1 dark, 0 light once Encode succeeded.
    uint8_t Module(int32_t x, int32_t y) const { return m_modules[x][y]; }

    // The steps of Encode, open so that each can be checked on its own.

    // The smallest version of the first group from the requested version's on whose bit
    // stream fits the level; 0 when none does. The stream of that group is left behind.
    int32_t FindVersion(int32_t requested, const uint8_t* text, int32_t length);
    // The data bit stream with the count widths and thresholds of a version group (0:
    // versions 1-9, 1: 10-26, 2: 27-40); false when it overflowed.
    bool EncodeSegments(int32_t group, const uint8_t* text, int32_t length);
    static Mode ChooseMode(int32_t group, const uint8_t* text, int32_t length, int32_t pos);
    // Bytes from pos on that are digits (digitsOnly) or alphanumeric.
    static int32_t CountRun(const uint8_t* text, int32_t length, int32_t pos, bool digitsOnly);
    // value's low n bits at bit position, most significant first; the new bit count, or -1
    // once the stream is over kMaxBits or was already overflowed.
    int32_t PutBits(int32_t position, uint32_t value, int32_t n);
    // The eccCount error-correction codewords of one block of dataCount data codewords,
    // worked out in the block work area (together at most kMaxBlockCodewords); the result
    // points into it.
    const uint8_t* ComputeEcc(const uint8_t* data, int32_t dataCount, int32_t eccCount);
    void BuildMatrix();
    void PlaceFunctionPatterns();
    void PlaceCodewords();
    void ApplyMask(int32_t mask);

    static bool IsNumeric(uint8_t c) { return c >= '0' && c <= '9'; }
    static bool IsAlphanumeric(uint8_t c) { return AlphanumericValue(c) >= 0; }
    // A Shift JIS double-byte character at p, with left bytes from p on.
    static bool IsKanji(const uint8_t* p, int32_t left);
    // 0-44, or -1 for a byte outside the alphanumeric set.
    static int32_t AlphanumericValue(uint8_t c);
    // The 13-bit value of the Kanji pair at p.
    static int32_t KanjiValue(const uint8_t* p);

    // Data codewords of a version and level; the version group of a version (0 counts as
    // group 0); the 18-bit version information word.
    static int32_t DataCodewords(int32_t version, int32_t level);
    static int32_t VersionGroup(int32_t version);
    static uint32_t VersionWord(int32_t version);

private:
    // Tests read the state below through it.
    friend class QrEncoderProbe;

    int32_t SegmentEnd(Mode mode, int32_t group, const uint8_t* text, int32_t length,
                       int32_t start) const;
    void PutSegment(Mode mode, int32_t group, const uint8_t* text, int32_t count);
    void Interleave();
    void PlacePattern(int32_t left, int32_t top, int32_t side, const uint8_t* rows);
    void SetFunction(int32_t x, int32_t y, bool dark);

    int32_t m_level = 0;
    int32_t m_version = 0;
    int32_t m_mask = 0;
    int32_t m_size = 0;
    uint8_t m_modules[kMaxSize][kMaxSize] = {};
    int32_t m_bitCount = 0;
    uint8_t m_data[kMaxDataCodewords] = {};
    int32_t m_codewordCount = 0;
    uint8_t m_codewords[kMaxCodewords] = {};
    uint8_t m_work[kMaxBlockCodewords] = {};
    int32_t m_maskScores[8] = {};
};

// The 15-bit format word of a level and mask, and its two copies written into a matrix.
uint32_t QRFormatWord(int32_t level, int32_t mask);
void QRFormatInfo(uint8_t (*modules)[QrEncoder::kMaxSize], int32_t size, int32_t level,
                  int32_t mask);
// The score the automatic mask choice minimises; dark is (byte AND 0x11) != 0.
int32_t QRMaskPenalty(const uint8_t (*modules)[QrEncoder::kMaxSize], int32_t size);

class QRDraw : public SProc {
public:
    static constexpr int32_t kQuadCount = 1 + 33 * 33;
    static constexpr int32_t kAddressSize = 128;
    // Scheme and host of the ranking server, then the page and its query key.
    static constexpr char kRankingServer[] = "http://example.com";
    static constexpr char kRankingPage[] = "/k3/p.cgi?p=";

    void HandleDraw(int32_t arg) override;
    void HandleInit(int32_t arg) override;

    // Encodes the page address for text; 1 when it is shown from now on. An address over
    // 127 bytes is refused and leaves the address empty; an INIT whose quads could not be
    // reserved makes every call fail.
    int32_t SetText(const char* text);
    void SetVisible(uint8_t visible) { m_visible = visible; }
    void SetPosition(float x, float y) {
        m_x = x;
        m_y = y;
    }
    void SetAlpha(float a) { m_alpha = a; }
    void SetModuleSize(float s) { m_moduleSize = s; }
    void SetPriority(int32_t p) { m_priority = p; }
    // Copies the address, NUL included, into a buffer of kAddressSize bytes.
    void GetText(char* buffer) const;
    bool IsShown() const { return m_valid && m_visible; }

private:
    // Tests read the state below through it.
    friend class QRDrawProbe;

    void DrawModules();
    void AddQuad(float left, float top, float side, float shade);

    QrEncoder m_encoder;
    uint8_t m_valid = 0;
    uint8_t m_visible = 0;
    float m_x = 0.0f, m_y = 0.0f;
    float m_moduleSize = 1.0f;
    int32_t m_priority = kPrioScreen;
    float m_alpha = 1.0f;
    char m_address[kAddressSize] = {};
    SGpObj_PrimDQuad m_quads;
};
