/*
 * Decodes talk scripts and picks their names. A caller reads an opcode with ReadWord and then
 * passes it to ReadOperands, which takes the string or the number of words that opcode calls for;
 * skipping this would leave the cursor on operands and misread them as opcodes. Name choice is
 * separate: a mask of the characters leads to a table row, whose name can serve as the base to
 * which TalkScriptName adds the suffix for the scene.
 */
#include "Game/Core/EventScript.h"

#include <cstdio>

namespace {

// Indexed by opcode, so the order must match TalkOpcode.
const char* const kOpcodeNames[kTalkOpcodeCount] = {
    "SC_END",         "SC_TEXT",       "SC_FACEOPEN",    "SC_FACECLOSE",    "SC_WINDOWOPEN",
    "SC_WINDOWCLOSE", "SC_NARATION",   "SC_KEY",         "SC_WAKUOPEN1",    "SC_WAKUOPEN2",
    "SC_WAKUCLOSE",   "SC_BREAK",      "SC_BGM_START",   "SC_BGM_END",      "SC_BG_ON",
    "SC_BG_OFF",      "SC_FADE_OPEN",  "SC_FADE_CLOSE",  "SC_WINOPEN_BASE", "SC_WINOPEN_CENTOR",
    "SC_WINCLOSE",    "SC_WAIT",       "SC_WINSIZE",     "SC_BG_HALFON",    "SC_BG_HALFOFF",
    "SC_SETTALKCHR",  "SC_FADEIN_ALL", "SC_FADEOUT_ALL", "SC_BG_FADEIN",    "SC_BG_FADEOUT",
};

const char* const kCodes[kTalkCharacters] = {"va", "te", "za", "go", "pl",
                                             "we", "do", "tr", "os", "lo"};

constexpr uint32_t Bit(int32_t c) {
    return 1u << c;
}

// Table order: the single characters, then the pairs by lower and higher number, except
// that DOV and TERUVI are listed as "s_trdo" after WESSA's pairs.
const TalkScriptRow kRows[kTalkScriptRows + 1] = {
    {Bit(0), "s_vaxx"},          {Bit(1), "s_texx"},
    {Bit(2), "s_zaxx"},          {Bit(3), "s_goxx"},
    {Bit(4), "s_plxx"},          {Bit(5), "s_wexx"},
    {Bit(6), "s_doxx"},          {Bit(7), "s_trxx"},
    {Bit(8), "s_osxx"},          {Bit(9), "s_loxx"},
    {Bit(0) | Bit(1), "s_vate"}, {Bit(0) | Bit(2), "s_vaza"},
    {Bit(0) | Bit(3), "s_vago"}, {Bit(0) | Bit(4), "s_vapl"},
    {Bit(0) | Bit(5), "s_vawe"}, {Bit(0) | Bit(6), "s_vado"},
    {Bit(0) | Bit(7), "s_vatr"}, {Bit(0) | Bit(8), "s_vaos"},
    {Bit(0) | Bit(9), "s_valo"}, {Bit(1) | Bit(2), "s_teza"},
    {Bit(1) | Bit(3), "s_tego"}, {Bit(1) | Bit(4), "s_tepl"},
    {Bit(1) | Bit(5), "s_tewe"}, {Bit(1) | Bit(6), "s_tedo"},
    {Bit(1) | Bit(7), "s_tetr"}, {Bit(1) | Bit(8), "s_teos"},
    {Bit(1) | Bit(9), "s_telo"}, {Bit(2) | Bit(3), "s_zago"},
    {Bit(2) | Bit(4), "s_zapl"}, {Bit(2) | Bit(5), "s_zawe"},
    {Bit(2) | Bit(6), "s_zado"}, {Bit(2) | Bit(7), "s_zatr"},
    {Bit(2) | Bit(8), "s_zaos"}, {Bit(2) | Bit(9), "s_zalo"},
    {Bit(3) | Bit(4), "s_gopl"}, {Bit(3) | Bit(5), "s_gowe"},
    {Bit(3) | Bit(6), "s_godo"}, {Bit(3) | Bit(7), "s_gotr"},
    {Bit(3) | Bit(8), "s_goos"}, {Bit(3) | Bit(9), "s_golo"},
    {Bit(4) | Bit(5), "s_plwe"}, {Bit(4) | Bit(6), "s_pldo"},
    {Bit(4) | Bit(7), "s_pltr"}, {Bit(4) | Bit(8), "s_plos"},
    {Bit(4) | Bit(9), "s_pllo"}, {Bit(5) | Bit(6), "s_wedo"},
    {Bit(5) | Bit(7), "s_wetr"}, {Bit(5) | Bit(8), "s_weos"},
    {Bit(5) | Bit(9), "s_welo"}, {Bit(6) | Bit(7), "s_trdo"},
    {Bit(6) | Bit(8), "s_doos"}, {Bit(6) | Bit(9), "s_dolo"},
    {Bit(7) | Bit(8), "s_tros"}, {Bit(7) | Bit(9), "s_trlo"},
    {Bit(8) | Bit(9), "s_oslo"}, {~0u, nullptr},
};

} // namespace

const char* TalkOpcodeName(int32_t opcode) {
    return opcode >= 0 && opcode < kTalkOpcodeCount ? kOpcodeNames[opcode] : nullptr;
}

// A wrong count here puts each later read of the script out of step, since the stream has no
// markers between opcodes.
int32_t TalkOperandWords(int32_t opcode) {
    switch (opcode) {
    case SC_FACEOPEN:
    case SC_WINSIZE:
        return 2;
    case SC_WAIT:
    case SC_SETTALKCHR:
        return 1;
    default:
        return 0;
    }
}

bool TalkHasString(int32_t opcode) {
    return opcode == SC_TEXT || opcode == SC_NARATION;
}

void TalkScriptCursor::Reset(const void* data, size_t size) {
    m_data = static_cast<const uint8_t*>(data);
    m_size = m_data ? size : 0;
    m_pos = 0;
}

bool TalkScriptCursor::ReadWord(uint8_t* out) {
    // m_pos never passes m_size, so this subtraction cannot wrap around, while m_pos + 2 > m_size
    // could overflow. On failure the cursor moves to the end, which makes later reads fail too.
    if (m_size - m_pos < 2) {
        m_pos = m_size;
        return false;
    }
    *out = m_data[m_pos]; // the high byte is not part of the value
    m_pos += 2;
    return true;
}

bool TalkScriptCursor::ReadString(std::string* out) {
    uint8_t n = 0;
    if (!ReadWord(&n)) return false;
    // The length comes from a single byte, so a string has at most 255 bytes; a length of 0 gives
    // an empty string and succeeds.
    if (m_size - m_pos < n) {
        m_pos = m_size;
        return false;
    }
    out->assign(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return true;
}

// Opcodes without operands succeed and leave words and text untouched. When the second of two
// words is cut off, the first has already been written.
bool TalkScriptCursor::ReadOperands(int32_t opcode, uint8_t words[2], std::string* text) {
    if (TalkHasString(opcode)) return ReadString(text);
    const int32_t n = TalkOperandWords(opcode);
    for (int32_t i = 0; i < n; ++i)
        if (!ReadWord(&words[i])) return false;
    return true;
}

const TalkScriptRow* TalkScriptTable() {
    return kRows;
}

int32_t FindTalkScriptRow(uint32_t mask) {
    // The end row stops the search before it is compared, so a mask of ~0u gives -1 too.
    // Characters 2 and 5 give mask 4 + 32 = 36 and row 29, "s_zawe".
    for (int32_t i = 0; kRows[i].mask != ~0u; ++i)
        if (kRows[i].mask == mask) return i;
    return -1;
}

const char* TalkCharacterCode(int32_t character) {
    return character >= 0 && character < kTalkCharacters ? kCodes[character] : nullptr;
}

std::string TalkScriptName(const char* base, int32_t kind, int32_t stageCode) {
    char suffix[16];
    switch (kind) {
    case kTalkOpening:
    case kTalkBossOpening:
    case kTalkBossClosing:
        // Stage code 30 and kind 1 give "32": 30 / 10 = 3, then 1 + 1 = 2. The last digit of the
        // stage code has no effect.
        std::snprintf(suffix, sizeof suffix, "%1d%d", stageCode / 10, kind + 1);
        break;
    case kTalkEnding:
        std::snprintf(suffix, sizeof suffix, "ed");
        break;
    case kTalkPrestart:
        std::snprintf(suffix, sizeof suffix, "01");
        break;
    case kTalkHowToPlay:
        return "s_htp01";
    default:
        return {};
    }
    return std::string(base ? base : "") + suffix;
}

// Numbers the pairs a <= b row by row, equal ones included: 2 and 5 give 18 + 5 - 1 = 22, and 9
// and 9 give 54. At least one argument must be a character, as two tens would give 55. This is not
// the row order of kRows, where characters 0 and 1 are row 10 and not 1.
int32_t TalkPairIndex(int32_t a, int32_t b) {
    if (a == 10)
        a = b;
    else if (b == 10)
        b = a;
    if (a > b) {
        const int32_t t = a;
        a = b;
        b = t;
    }
    return a * 9 + b - (a - 1) * a / 2;
}
