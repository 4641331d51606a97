/*
 * Splits a parameter text held in memory into lines and checked tokens. ReadLine copies the next
 * line into a fixed buffer and resets the column, then ReadToken takes tokens from that buffer,
 * moving the column past each one it accepts. SkipToLine and FindToken are loops over these two
 * and only move forward. The text is not copied, so it must outlive the scanner. Failures come
 * back as -1 or false, and rejected tokens and values are traced with the current line and column.
 */
#include "Game/Core/TextScanner.h"

#include "Vrek/Kernel/SDebug.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr char kEndOfText = 0x1A;

const char* const kOperators[] = {"/", "+", "-", "*", "|", "&"};

// A keyword's index is its place here, so an insertion shifts all later indices. The list must
// fill kScanKeywordCount entries, because ScanKeywordIndex would pass a null one to strcmp.
const char* const kKeywords[kScanKeywordCount] = {
    "[GAME_PARAMETER_START]",
    "[GAME_PARAMETER_END]",
    "[PLAYER_START]",
    "[PLAYER_END]",
    "[PLAYER_NAME]",
    "[NORMAL_SPEED]",
    "[VELNO_SPEED]",
    "[NORMAL_SHOT_SPEED]",
    "[HT_SHOT_SPEED]",
    "[NORMAL_SHOT_POWER]",
    "[HT_SHOT_POWER]",
    "[NORMAL_SHOT_INTERVAL]",
    "[NORMAL_SHOT_NUMS]",
    "[HT_SHOT_INTERVAL]",
    "[HT_SHOT_NUMS]",
    "[SHOT_MAX_NUMS]",
    "[EXTENSION_VALUE_00]",
    "[EXTENSION_VALUE_01]",
    "[EXTENSION_VALUE_02]",
    "[EXTENSION_VALUE_03]",
    "[EXTENSION_VALUE_04]",
    "[EXTENSION_VALUE_05]",
    "[EXTENSION_VALUE_06]",
    "[EXTENSION_VALUE_07]",
    "VARO",
    "TEMO",
    "ZALINE",
    "GORSEN",
    "PLINT",
    "WESSA",
    "DOV",
    "TERUVI",
    "OSPEL",
    "LORAV",
    "[BGM_START]",
    "[BGM_END]",
    "[BGM_START_VOLUME]",
    "[BGM_START2_VOLUME]",
    "[BGM_ST1_1_VOLUME]",
    "[BGM_ST1_2_VOLUME]",
    "[BGM_ST1BOSS_VOLUME]",
    "[BGM_ST2_1_VOLUME]",
    "[BGM_ST2_2_VOLUME]",
    "[BGM_ST2BOSS_VOLUME]",
    "[BGM_ST3_1_VOLUME]",
    "[BGM_ST3_2_VOLUME]",
    "[BGM_ST3BOSS_VOLUME]",
    "[BGM_ST4_1_VOLUME]",
    "[BGM_ST4_2_VOLUME]",
    "[BGM_ST4BOSS_VOLUME]",
    "[BGM_ST5_VOLUME]",
    "[BGM_ST5BOSS1_VOLUME]",
    "[BGM_ST5BOSS2_VOLUME]",
    "[BGM_MIDBOSS_VOLUME]",
    "[BGM_GAMEOVER_VOLUME]",
    "[BGM_NAME_VOLUME]",
    "[BGM_ENDING_VOLUME]",
    "[BGM_STAFF_VOLUME]",
    "[BGM_DEMO]",
    "[BGM_MIXST1_1_VOLUME]",
    "[BGM_MIXST1_2_VOLUME]",
    "[BGM_MIXST2_1_VOLUME]",
    "[BGM_MIXST2_2_VOLUME]",
    "[BGM_MIXST3_1_VOLUME]",
    "[BGM_MIXST3_2_VOLUME]",
    "[BGM_MIXST4_1_VOLUME]",
    "[BGM_MIXST4_2_VOLUME]",
    "[BGM_MIXST5_VOLUME]",
    "[DEMO_VOICE_VOLUME]",
    "[VELNO_1_INTERVAL]",
    "[VELNO_1_DAMAGE01]",
    "[VELNO_1_DAMAGE02]",
    "[VELNO_1_DAMAGE03]",
    "[VELNO_1_DAMAGE04]",
    "[VELNO_1_DAMAGETIME]",
    "[VELNO_2_INTERVAL]",
    "[VELNO_2_DAMAGE01]",
    "[VELNO_2_DAMAGE02]",
    "[VELNO_2_DAMAGE03]",
    "[VELNO_2_DAMAGE04]",
    "[VELNO_2_DAMAGETIME]",
    "[BOSS_START]",
    "[BOSS_END]",
    "[BOSS_NUM]",
    "[BOSS_SCORE]",
    "[BOSS_HPGAUGENUM]",
    "[BOSS_HP01]",
    "[BOSS_HP02]",
    "[BOSS_HP03]",
    "[BOSS_HP04]",
    "[BOSS_HP05]",
    "[BOSS_HP06]",
    "[BOSS_COINS01]",
    "[BOSS_COINS02]",
    "[BOSS_COINS03]",
    "[BOSS_COINS04]",
    "[BOSS_COINS05]",
    "[BOSS_COINS06]",
    "[BOSS_PARTSNUM]",
    "[BOSS_PARTHP01]",
    "[BOSS_PARTHP02]",
    "[BOSS_PARTHP03]",
    "[BOSS_PARTHP04]",
    "[BOSS_PARTHP05]",
    "[BOSS_PARTHP06]",
    "[BOSS_PARTHP07]",
    "[BOSS_PARTHP08]",
    "[BOSS_PARTHP09]",
    "[BOSS_PARTHP10]",
    "[BOSS_PARTSCORE01]",
    "[BOSS_PARTSCORE02]",
    "[BOSS_PARTSCORE03]",
    "[BOSS_PARTSCORE04]",
    "[BOSS_PARTSCORE05]",
    "[BOSS_PARTSCORE06]",
    "[BOSS_PARTSCORE07]",
    "[BOSS_PARTSCORE08]",
    "[BOSS_PARTSCORE09]",
    "[BOSS_PARTSCORE10]",
    "[BOSS_PARTCOIN01]",
    "[BOSS_PARTCOIN02]",
    "[BOSS_PARTCOIN03]",
    "[BOSS_PARTCOIN04]",
    "[BOSS_PARTCOIN05]",
    "[BOSS_PARTCOIN06]",
    "[BOSS_PARTCOIN07]",
    "[BOSS_PARTCOIN08]",
    "[BOSS_PARTCOIN09]",
    "[BOSS_PARTCOIN10]",
};

} // namespace

const char* ScanKeyword(int32_t index) {
    return index >= 0 && index < kScanKeywordCount ? kKeywords[index] : nullptr;
}

// Reads like atoi but clamps: leading white space, one sign, then digits up to the first other
// character. No digits give 0.
int32_t ScanInt(const char* token) {
    const char* p = token;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    // Digits stop counting once the value passes INT32_MAX, which keeps it far inside 64 bits.
    // "99999999999" stops at 9999999999 and is clamped below; "-2147483648" still comes out exact.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= INT32_MAX) value = value * 10 + (*p - '0');
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

TextScanner::TextScanner(const char* text, size_t size) : m_text(text), m_size(size) {
    m_line[0] = '\0';
}

// Returns the stored length, 0 for an empty line and -1 at the end. For "AB", CR, LF, "CD", CR, LF
// the first call returns 2 and leaves the position at 4.
int32_t TextScanner::ReadLine() {
    if (!m_text) return -1;
    m_column = 0;
    m_overlong = false;
    size_t pos = static_cast<size_t>(m_position);
    int32_t length = 0;
    for (;; ++pos) {
        // The end of the buffer ends the text as the mark does; the unfinished line is
        // dropped and the position stays where it was.
        if (pos >= m_size || m_text[pos] == kEndOfText) {
            m_line[0] = '\0';
            return -1;
        }
        // Only CR ends a line; an LF without one is copied as an ordinary character.
        if (m_text[pos] == '\r') break;
        // One place is kept for the terminator. The rest of a long line is still walked, so the
        // next call starts at the right place, and the flag makes ReadToken refuse the cut line.
        if (length < kScanLineSize - 1)
            m_line[length++] = m_text[pos];
        else
            m_overlong = true;
    }
    m_line[length] = '\0';
    // Over the CR and the byte behind it.
    pos += 2;
    // A CR as the last byte would put the position one past the size.
    if (pos > m_size) pos = m_size;
    if (pos > INT32_MAX) return -1;
    m_position = static_cast<int32_t>(pos);
    ++m_lineNumber;
    return length;
}

int32_t TextScanner::SkipBlanks() {
    while (m_line[m_column] == ' ' || m_line[m_column] == '\t')
        ++m_column;
    return m_column;
}

// Returns the token's length or -1. A length of 0 can mean the end of the line or an empty field,
// as between two commas. From "A B",12 with the quotes in place it takes A B, then 12.
int32_t TextScanner::ReadToken(char* out) {
    out[0] = '\0';
    if (m_overlong) return -1;
    SkipBlanks();
    int32_t col = m_column;
    int32_t length = 0;
    bool inQuotes = false;
    bool wasQuoted = false;
    while (m_line[col] != '\0') {
        const char c = m_line[col];
        if (c == '"') {
            // Set at a closing quote only, so a token whose quote is never closed still goes
            // through Validate.
            wasQuoted |= inQuotes;
            inQuotes = !inQuotes;
            ++col;
            continue;
        }
        if (!inQuotes) {
            if (c == ',') {
                ++col;
                break;
            }
            // The blank is left for the next SkipBlanks. A comma after it is then read as an empty
            // field: "12 ,5" gives 12, an empty token and 5.
            if (c == ' ' || c == '\t') break;
        }
        out[length++] = c;
        ++col;
    }
    out[length] = '\0';
    // On rejection the column stays at the token's start, so the report points there and another
    // call reads the same token. The text remains in out.
    if (!wasQuoted && !Validate(out)) return -1;
    m_column = col;
    return length;
}

bool TextScanner::IsComment(const char* token) {
    return token[0] == '/' && token[1] == '/';
}

void TextScanner::ReportPosition() const {
    DebugPrintf("Line: %d, Column: %d \n", m_lineNumber, m_column);
}

// Checks the characters, not the form: "1-2" and an empty token pass, "1e5" does not.
bool TextScanner::IsNumber(const char* token, bool report) const {
    for (const char* p = token; *p; ++p) {
        if ((*p < '0' || *p > '9') && *p != '-' && *p != '+' && *p != '.') {
            if (report) {
                DebugPrintf("Invalid Number: \"%s\" \n", token);
                ReportPosition();
            }
            return false;
        }
    }
    return true;
}

bool TextScanner::IsOperator(const char* token, bool report) const {
    if (token[0] == '\0') return true;
    for (const char* op : kOperators)
        if (std::strcmp(token, op) == 0) return true;
    if (report) {
        DebugPrintf("Undefined Operator: \"%s\" \n", token);
        ReportPosition();
    }
    return false;
}

int32_t ScanKeywordIndex(const char* token) {
    for (int32_t i = 0; i < kScanKeywordCount; ++i)
        if (std::strcmp(token, kKeywords[i]) == 0) return i;
    return -1;
}

// Keywords must match in case here, unlike in FindToken.
bool TextScanner::IsSymbol(const char* token, bool report) const {
    if (token[0] == '\0' || ScanKeywordIndex(token) >= 0) return true;
    if (report) {
        DebugPrintf("Undefined Symbol: \"%s\" \n", token);
        ReportPosition();
    }
    return false;
}

// The checks run silently because a token needs to pass just one of them; a single trace follows
// when all have failed.
bool TextScanner::Validate(const char* token) const {
    if (IsComment(token) || IsNumber(token, false) || IsOperator(token, false) ||
        IsSymbol(token, false))
        return true;
    DebugPrintf("Unknown Error: \"%s\" \n", token);
    ReportPosition();
    return false;
}

// Does nothing when the counter is already at n or beyond, and stops early at the end of the text.
void TextScanner::SkipToLine(int32_t n) {
    while (m_lineNumber < n)
        if (ReadLine() < 0) return;
}

// Compares the next token of the current line, then only the first token of each later line. On
// success the line stays loaded, so ReadToken can go on to the values behind an accepted token.
bool TextScanner::FindToken(const char* target) {
    char token[kScanTokenSize];
    ReadToken(token);
    while (strcasecmp(token, target) != 0) {
        if (ReadLine() < 0) return false;
        // The result is not needed: a rejected token is still in the buffer to compare, and an
        // overlong line leaves it empty.
        ReadToken(token);
    }
    return true;
}

bool TextScanner::CheckIntRange(int32_t value, int32_t min, int32_t max) const {
    if (min <= value && value <= max) return true;
    DebugPrintf("Overflow Number: Input: %d, Min: %d, Max: %d \n", value, min, max);
    ReportPosition();
    return false;
}

// Both bounds are included. A NaN fails the comparisons and is reported as out of range.
bool TextScanner::CheckFloatRange(float value, float min, float max) const {
    if (min <= value && value <= max) return true;
    DebugPrintf("Overflow Number: Input: %f, Min: %f, Max: %f \n", value, min, max);
    ReportPosition();
    return false;
}
