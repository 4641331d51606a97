/*
 * Packs a score record's fields into a 16 or 17 character password and back. Encode folds the
 * fields into one mixed-radix number, adds a check byte, scrambles both, appends the keystream
 * start and writes the result in base 36. Decode undoes these steps in reverse order and fills the
 * fields only if the check byte agrees. Both walk the same radix table and form layout, so a
 * change to either makes existing passwords unreadable.
 */
#include "Game/Core/IRPassword.h"

#include "Vrek/Kernel/SRand.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// 160 bits in ten 16-bit limbs, limb 0 least significant.
struct BigNum {
    uint16_t limb[10] = {};

    bool IsZero() const {
        for (uint16_t l : limb)
            if (l) return false;
        return true;
    }
    // The factor may be at most 65536, or the 32-bit product plus carry could overflow. A carry
    // out of limb 9 is lost.
    void Mul(uint32_t factor) {
        uint32_t carry = 0;
        for (uint16_t& l : limb) {
            const uint32_t v = l * factor + carry;
            l = static_cast<uint16_t>(v);
            carry = v >> 16;
        }
    }
    void Add(uint32_t value) {
        uint32_t carry = value;
        for (uint16_t& l : limb) {
            const uint32_t v = l + carry;
            l = static_cast<uint16_t>(v);
            carry = v >> 16;
        }
    }
    // Long division in place from the top limb; the quotient stays and the remainder is returned.
    // 100 divided by 36 leaves 2 and returns 28. The divisor may be at most 65536, so that rem <<
    // 16 fits.
    uint32_t Div(uint32_t divisor) {
        uint32_t rem = 0;
        for (int32_t i = 9; i >= 0; --i) {
            const uint32_t v = rem << 16 | limb[i];
            limb[i] = static_cast<uint16_t>(v / divisor);
            rem = v % divisor;
        }
        return rem;
    }
    uint8_t Byte(int32_t i) const { return static_cast<uint8_t>(limb[i / 2] >> (i % 2 * 8)); }
    void SetByte(int32_t i, uint8_t b) {
        uint16_t& l = limb[i / 2];
        const int32_t shift = i % 2 * 8;
        l = static_cast<uint16_t>((l & ~(0xFF << shift)) | b << shift);
    }
    uint32_t Bits(int32_t first, int32_t count) const {
        uint32_t v = 0;
        for (int32_t i = count - 1; i >= 0; --i)
            v = v << 1 | ((limb[(first + i) / 16] >> ((first + i) % 16)) & 1u);
        return v;
    }
    void SetBits(int32_t first, int32_t count, uint32_t v) {
        for (int32_t i = 0; i < count; ++i) {
            uint16_t& l = limb[(first + i) / 16];
            const uint16_t bit = static_cast<uint16_t>(1u << ((first + i) % 16));
            l = static_cast<uint16_t>((v >> i & 1u) ? l | bit : l & ~bit);
        }
    }
};

// Number of values of each field, in GetField order. A field must stay below its radix, or it
// would spill into its neighbour.
constexpr uint32_t kRadix[IRPassword::kFields] = {32, 3,  2,  256, 256, 256, 256, 256, 256,
                                                  4,  16, 10, 2,   2,   10,  2,   2};

// The 36 digits of the text, in digit order.
constexpr char kDigits[] = "BV8TN1IZJ9UEXF5PWKYGM6S7342ARHCQODL0";
static_assert(sizeof kDigits == 37);

constexpr char kNameChars[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$&,./?";
constexpr int32_t kNameCharCount = sizeof kNameChars - 1;

// The keystream table and its step; whatever reads the passwords uses the same.
constexpr std::array<uint8_t, 256> MakeScrambleTable() {
    std::array<uint8_t, 256> t{};
    uint32_t x = 0x9E3779B9u;
    for (uint8_t& b : t) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 11);
    }
    return t;
}
constexpr std::array<uint8_t, 256> kScramble = MakeScrambleTable();
// Being odd, the step visits all 256 table entries before repeating. Start 5 reads entries 5, 102,
// 199, 40 and so on.
constexpr uint32_t kScrambleStep = 97;

// CRC-8, reflected polynomial 0x8C, preset all ones, inverted at the end.
uint8_t CheckByte(const BigNum& n) {
    uint8_t crc = 0xFF;
    // The 16 bytes include the places of the check byte and the start, so both must be zero here,
    // when encoding as well as decoding.
    for (int32_t i = 0; i < 16; ++i) {
        crc ^= n.Byte(i);
        for (int32_t b = 0; b < 8; ++b)
            crc = static_cast<uint8_t>(crc & 1 ? (crc >> 1) ^ 0x8C : crc >> 1);
    }
    return static_cast<uint8_t>(~crc);
}

void Scramble(BigNum& n, int32_t bits, uint32_t start) {
    for (int32_t k = 0; k * 8 < bits; ++k) {
        uint8_t key = kScramble[(start + k * kScrambleStep) & 0xFF];
        const int32_t left = bits - k * 8;
        // The last key byte is cut to the bits that remain. One player has 66 + 8 = 74 bits, so
        // the tenth byte changes only its low 2; two players fill ten bytes exactly. As this is an
        // XOR, the same call with the same start also unscrambles.
        if (left < 8) key = static_cast<uint8_t>(key & ((1 << left) - 1));
        n.SetByte(k, static_cast<uint8_t>(n.Byte(k) ^ key));
    }
}

// Layout of a form: fields 0..last, check byte at checkBit, start at checkBit + 8.
struct Form {
    int32_t lastField;
    int32_t checkBit;
    int32_t length;
};
// One player needs 66 + 8 + 5 = 79 bits and two need 85; 16 and 17 are the fewest base-36 digits
// that hold them.
constexpr Form kOnePlayer = {13, 66, 16};
constexpr Form kTwoPlayers = {16, 72, 17};

int32_t DigitOf(char c) {
    // strchr also finds the terminator, so without the test a null character would count as digit
    // 36.
    const char* p = c ? std::strchr(kDigits, c) : nullptr;
    return p ? static_cast<int32_t>(p - kDigits) : -1;
}

} // namespace

const char* IRPassword::DigitSet() {
    return kDigits;
}

void IRPassword::SetPlayer(int32_t side, uint32_t a, uint32_t b, uint32_t c) {
    uint32_t* p = side == 0 ? m_player1 : side == 1 ? m_player2 : nullptr;
    if (!p) return;
    p[0] = a;
    p[1] = b;
    p[2] = c;
}

void IRPassword::GetText(char* destination) const {
    // Copies the whole buffer whatever the text's length, so the destination needs kTextRoom
    // bytes.
    std::memcpy(destination, m_text, kTextRoom);
}

void IRPassword::SetText(const char* source) {
    std::strncpy(m_text, source, kTextRoom - 1);
    m_text[kTextRoom - 1] = '\0';
}

uint32_t IRPassword::GetField(int32_t index) const {
    switch (index) {
    case 0:
        return m_version;
    case 1:
        return m_field1;
    case 2:
        return m_playersMinusOne;
    case 3:
    case 4:
    case 5:
    case 6:
        // Low byte first: for 0x12345678, field 3 is 0x78 and field 6 is 0x12.
        return m_value32 >> ((index - 3) * 8) & 0xFF;
    case 7:
    case 8:
        return m_value18 >> ((index - 7) * 8) & 0xFF;
    case 9:
        return m_value18 >> 16 & 3;
    case 10:
        return m_value4;
    case 11:
    case 12:
    case 13:
        return m_player1[index - 11];
    case 14:
    case 15:
    case 16:
        return m_player2[index - 14];
    default:
        return 0;
    }
}

void IRPassword::SetField(int32_t index, uint32_t value) {
    auto putBits = [](uint32_t& word, int32_t shift, uint32_t mask, uint32_t v) {
        // Replaces only the masked bits, so the bytes of a word can be set in any order.
        word = (word & ~(mask << shift)) | (v & mask) << shift;
    };
    switch (index) {
    case 0:
        m_version = value;
        break;
    case 1:
        m_field1 = value;
        break;
    case 2:
        m_playersMinusOne = value;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        putBits(m_value32, (index - 3) * 8, 0xFF, value);
        break;
    case 7:
    case 8:
        putBits(m_value18, (index - 7) * 8, 0xFF, value);
        break;
    case 9:
        putBits(m_value18, 16, 3, value);
        break;
    case 10:
        m_value4 = value;
        break;
    case 11:
    case 12:
    case 13:
        m_player1[index - 11] = value;
        break;
    case 14:
    case 15:
    case 16:
        m_player2[index - 14] = value;
        break;
    default:
        break;
    }
}

void IRPassword::Encode() {
    const Form& form = GetPlayers() == 1 ? kOnePlayer : kTwoPlayers;
    // The version is the leading digit and keeps the number small: with 4, one player's value is
    // below 5 x 240 x 2^54, under 2^65, clear of the check byte at bit 66. A version above 16
    // could reach into it.
    m_version = 4;
    BigNum n;
    for (int32_t i = 0; i <= form.lastField; ++i) {
        const uint32_t f = GetField(i);
        // A value too large is packed as the highest allowed, so 12 in field 11 becomes 9; the
        // member itself is unchanged.
        n.Add(f < kRadix[i] ? f : kRadix[i] - 1);
        if (i < form.lastField) n.Mul(kRadix[i + 1]);
    }
    n.SetBits(form.checkBit, 8, CheckByte(n));
    const uint32_t start = static_cast<uint32_t>(Rand()) & 31;
    Scramble(n, form.checkBit + 8, start);
    // Written after scrambling, so it stays readable: Decode needs it before it can unscramble
    // anything.
    n.SetBits(form.checkBit + 8, 5, start);
    for (int32_t i = 0; i < form.length; ++i)
        m_text[i] = kDigits[n.Div(36)];
    m_text[form.length] = '\0';
}

bool IRPassword::Decode() {
    char text[kTextRoom];
    std::memcpy(text, m_text, kTextRoom);
    // Cleared before any check, so a failed Decode leaves the fields at zero while the text
    // remains.
    m_version = m_field1 = m_playersMinusOne = m_value32 = m_value18 = m_value4 = 0;
    for (int32_t i = 0; i < 3; ++i)
        m_player1[i] = m_player2[i] = 0;
    const size_t length = strnlen(text, kTextRoom);
    const Form* form = length == 16 ? &kOnePlayer : length == 17 ? &kTwoPlayers : nullptr;
    if (!form) return false;
    BigNum n;
    for (int32_t i = form->length - 1; i >= 0; --i) {
        int32_t d = DigitOf(text[i]);
        Assert(d >= 0, __FILE__, __LINE__);
        // Assert only prints, so an unknown character counts as 0 and the check byte has to catch
        // it.
        n.Add(d < 0 ? 0 : static_cast<uint32_t>(d));
        if (i > 0) n.Mul(36);
    }
    const int32_t startBit = form->checkBit + 8;
    const uint32_t start = n.Bits(startBit, 5);
    n.SetBits(startBit, 5, 0);
    Scramble(n, startBit, start);
    const uint32_t check = n.Bits(form->checkBit, 8);
    n.SetBits(form->checkBit, 8, 0);
    if (CheckByte(n) != check) return false;
    // The last field was added last and is the lowest digit, so the fields come off in reverse.
    for (int32_t i = form->lastField; i >= 1; --i)
        SetField(i, n.Div(kRadix[i]));
    // What is left is the first digit; a value of 2^32 or more cannot come from the
    // encoder, whose first radix is 32.
    SetField(0, n.limb[0] | static_cast<uint32_t>(n.limb[1]) << 16);
    return true;
}

int32_t IRPassword::CharToIndex(char c, int32_t n) {
    if (n > kNameCharCount) n = kNameCharCount;
    for (int32_t i = 0; i < n; ++i)
        if (kNameChars[i] == c) return i;
    // Unknown characters get index 0, the same as a space.
    return 0;
}

char IRPassword::IndexToChar(int32_t i, int32_t n) {
    if (n > kNameCharCount) n = kNameCharCount;
    return i >= 0 && i < n ? kNameChars[i] : ' ';
}

void IRPassword::Assert(bool condition, const char* file, int32_t line) {
    if (!condition) std::printf("Assertion(%d) %s(%d)\n", condition ? 1 : 0, file, line);
}

void IRPassword::DumpCapacity() {
    for (const Form& form : {kOnePlayer, kTwoPlayers}) {
        BigNum n;
        // Starting from 1, the product of the radices is the number of field combinations, printed
        // high word first. One player gives 15 x 2^63: two zero words, then 00000007 80000000
        // 00000000.
        n.Add(1);
        for (int32_t i = 0; i <= form.lastField; ++i)
            n.Mul(kRadix[i]);
        for (int32_t w = 4; w >= 0; --w)
            std::printf("%08x ", static_cast<uint32_t>(n.limb[w * 2]) |
                                     static_cast<uint32_t>(n.limb[w * 2 + 1]) << 16);
        std::printf("\n");
    }
}
