/*
 * Converts text between Windows code pages and Unicode with iconv. Decode turns code page bytes
 * into UTF-32 for both CharCodeToUnicode and CodePageToUtf8, and the latter writes the result out
 * through AppendUtf8; Utf8ToCodePage checks its input with IsValidUtf8 and then converts directly.
 * The iconv descriptors are shared by all callers, so each conversion holds g_iconvMutex and
 * resets the descriptor before use.
 */
#include "Platform/Font/PlatCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <utility>

namespace plat {
namespace {

// iconv descriptors are opened once per code page and reused; the mutex keeps their
// conversion state private to one call.
std::mutex g_iconvMutex;

// Call with g_iconvMutex held. The first call opens both descriptors, and they stay open. Naming
// the byte order keeps iconv from writing a byte order mark, which would count as an extra code
// point. An unknown page gives the same -1 as a failed iconv_open, so callers need one test.
iconv_t Converter(uint32_t codePage) {
    static iconv_t sjis = iconv_open("UTF-32LE", "CP932");
    static iconv_t western = iconv_open("UTF-32LE", "CP1252");
    if (codePage == CP_SHIFT_JIS) return sjis;
    if (codePage == CP_WESTERN) return western;
    return reinterpret_cast<iconv_t>(-1);
}

// Converts bytes into UTF-32 code points; false on any undefined or cut-off sequence.
bool Decode(uint32_t codePage, const char* bytes, size_t length, std::u32string* out) {
    std::lock_guard<std::mutex> lock(g_iconvMutex);
    iconv_t cd = Converter(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Returns the descriptor to its initial state, since an earlier call may have stopped in the
    // middle of its input.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // One code point per input byte is the upper limit, so the output cannot run out of room.
    out->assign(length, U'\0');
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* dst = reinterpret_cast<char*>(out->data());
    size_t outLeft = out->size() * sizeof(char32_t);
    // An undefined sequence and one cut off at the end both give -1. The output is then partly
    // filled, and callers discard it.
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    // Trims the unused tail: the bytes 82 A0 reserve two code points, one is written, 4 bytes are
    // left over, and 2 - 4 / 4 leaves one.
    out->resize(out->size() - outLeft / sizeof(char32_t));
    return true;
}

// The opposite direction of Converter, under the same lock; it reads UTF-8 directly, without the
// UTF-32 step.
iconv_t Encoder(uint32_t codePage) {
    static iconv_t sjis = iconv_open("CP932", "UTF-8");
    static iconv_t western = iconv_open("CP1252", "UTF-8");
    if (codePage == CP_SHIFT_JIS) return sjis;
    if (codePage == CP_WESTERN) return western;
    return reinterpret_cast<iconv_t>(-1);
}

} // namespace

bool Utf8ToCodePage(uint32_t codePage, const char* utf8, size_t length, std::string* out) {
    out->clear();
    if (!IsValidUtf8(utf8, length)) return false;
    std::lock_guard<std::mutex> lock(g_iconvMutex);
    iconv_t cd = Encoder(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // No code page of these takes more bytes for a character than UTF-8 does.
    std::string bytes(length, '\0');
    char* in = const_cast<char*>(utf8);
    size_t inLeft = length;
    char* dst = bytes.data();
    size_t outLeft = bytes.size();
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    // A 3-byte kana becomes 2 bytes in Shift-JIS, so one byte is left over and cut. Working in a
    // local buffer keeps out empty on failure.
    bytes.resize(bytes.size() - outLeft);
    *out = std::move(bytes);
    return true;
}

// Rebuilds the byte string for the code and decodes it: 0x82A0 becomes the bytes 82 A0 and gives
// U+3042.
uint32_t CharCodeToUnicode(uint32_t codePage, uint32_t code) {
    char bytes[2];
    size_t n = 0;
    if (code > 0xFFFF) return kNoCodePoint;
    if (code > 0xFF) {
        if (codePage != CP_SHIFT_JIS) return kNoCodePoint;
        bytes[n++] = static_cast<char>(code >> 8);
    }
    bytes[n++] = static_cast<char>(code & 0xFF);
    std::u32string cps;
    // Exactly one code point is required. A code such as 0x4142 decodes without error, but as the
    // two letters A and B, and is rejected here.
    if (!Decode(codePage, bytes, n, &cps) || cps.size() != 1) return kNoCodePoint;
    return static_cast<uint32_t>(cps[0]);
}

// Nothing is appended until the whole input has decoded, so a failure leaves no partial text.
// Empty input succeeds with empty output.
bool CodePageToUtf8(uint32_t codePage, const char* bytes, size_t length, std::string* out) {
    out->clear();
    std::u32string cps;
    if (!Decode(codePage, bytes, length, &cps)) return false;
    for (char32_t c : cps)
        AppendUtf8(static_cast<uint32_t>(c), out);
    return true;
}

bool IsValidUtf8(const char* bytes, size_t length) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        unsigned char c = s[i];
        // Number of continuation bytes the lead byte announces; it also picks the smallest legal
        // value from kMin.
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte has index i + extra and must lie inside the input; with
        // length 2, a three-byte lead at 0 fails because 2 >= 2.
        if (i + extra >= length) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Over-long forms, surrogates and values past the Unicode range are not UTF-8.
        static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // For example, C0 AF decodes to 0x2F, below the two-byte minimum of 0x80.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Puts the high bits in the lead byte and six bits in each following byte: U+3042 becomes E3 81
// 82.
void AppendUtf8(uint32_t cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace plat
