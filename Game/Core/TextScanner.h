#pragma once
// Line and token reader of the game-parameter text: CR LF lines ended by the byte 0x1A,
// tokens split by blanks and commas, double quotes around phrases, and a fixed vocabulary
// of comments, numbers, operators and keywords. It only recognises; nothing is evaluated.
#include <cstddef>
#include <cstdint>

inline constexpr int32_t kScanLineSize = 512;  // a line holds at most 511 bytes
inline constexpr int32_t kScanTokenSize = 512; // room of a token buffer
inline constexpr int32_t kScanKeywordCount = 129;

class TextScanner {
public:
    // The text is not owned; size bounds it where no 0x1A ends it first.
    TextScanner(const char* text, size_t size);

    // Reads the next line into the line buffer: its length, or -1 at the end of the text.
    int32_t ReadLine();
    // Moves the column past blanks and tabs; returns the new column.
    int32_t SkipBlanks();
    // Reads the next token of the line into out (kScanTokenSize bytes): its length, or -1
    // when an unquoted token is outside the vocabulary or the line was too long.
    int32_t ReadToken(char* out);

    static bool IsComment(const char* token);
    bool IsNumber(const char* token, bool report) const;
    bool IsOperator(const char* token, bool report) const;
    bool IsSymbol(const char* token, bool report) const;
    bool Validate(const char* token) const;

    int32_t GetLine() const { return m_lineNumber; }
    int32_t GetColumn() const { return m_column; }

    // Reads lines until the line number is n (or the text ends).
    void SkipToLine(int32_t n);
    // Reads the first token at the column and, while it differs from target (without
    // regard to case), the next line's first token; false at the end of the text.
    bool FindToken(const char* target);
    bool CheckIntRange(int32_t value, int32_t min, int32_t max) const;
    bool CheckFloatRange(float value, float min, float max) const;

private:
    friend class TextScannerProbe;

    void ReportPosition() const;

    const char* m_text;
    size_t m_size;
    char m_line[kScanLineSize];
    int32_t m_column = 0;
    int32_t m_lineNumber = 0;
    int32_t m_position = 0;
    bool m_overlong = false; // the current line did not fit the buffer
};

// The keyword table in its fixed order, and the index of a token in it (-1 for none).
const char* ScanKeyword(int32_t index);
int32_t ScanKeywordIndex(const char* token);

// Runs of the keyword table that the parameter reader takes in order.
inline constexpr int32_t kKeyFirstPlayerValue = 5; // [NORMAL_SPEED]: player words 0..18
inline constexpr int32_t kKeyPlayerValueCount = 19;
inline constexpr int32_t kKeyFirstBgmVolume = 36; // [BGM_START_VOLUME]: 33 music volumes
inline constexpr int32_t kKeyFirstFamiliar = 69;  // [VELNO_1_INTERVAL]
inline constexpr int32_t kKeyFamiliarCount = 12;
inline constexpr int32_t kKeyFirstCharacter = 24; // "VARO" .. "LORAV", by character index
inline constexpr int32_t kKeyBossNum = 83;
inline constexpr int32_t kKeyFirstBossValue = 84; // [BOSS_SCORE]: boss words 0..44

// The C library's decimal conversion (blanks, sign, digits up to the first other
// character), saturated at the limits of i32 instead of overflowing.
int32_t ScanInt(const char* token);
