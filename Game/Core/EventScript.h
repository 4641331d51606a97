#pragma once
// Talk scripts: the ".mes" opcode stream, a cursor that reads it without leaving the file
// image, and the choice of a script's name from the kind of scene and the characters in
// play.
//
// A script has no header: it is a stream of 16-bit little-endian words of which only the
// low byte counts, and of strings (a length word, then exactly that many raw bytes, so the
// next word may begin at an odd offset).
#include <cstddef>
#include <cstdint>
#include <string>

enum TalkOpcode : uint8_t {
    SC_END = 0,
    SC_TEXT = 1,
    SC_FACEOPEN = 2,
    SC_FACECLOSE = 3,
    SC_WINDOWOPEN = 4,
    SC_WINDOWCLOSE = 5,
    SC_NARATION = 6,
    SC_KEY = 7,
    SC_WAKUOPEN1 = 8,
    SC_WAKUOPEN2 = 9,
    SC_WAKUCLOSE = 10,
    SC_BREAK = 11,
    SC_BGM_START = 12,
    SC_BGM_END = 13,
    SC_BG_ON = 14,
    SC_BG_OFF = 15,
    SC_FADE_OPEN = 16,
    SC_FADE_CLOSE = 17,
    SC_WINOPEN_BASE = 18,
    SC_WINOPEN_CENTOR = 19,
    SC_WINCLOSE = 20,
    SC_WAIT = 21,
    SC_WINSIZE = 22,
    SC_BG_HALFON = 23,
    SC_BG_HALFOFF = 24,
    SC_SETTALKCHR = 25,
    SC_FADEIN_ALL = 26,
    SC_FADEOUT_ALL = 27,
    SC_BG_FADEIN = 28,
    SC_BG_FADEOUT = 29,
};
inline constexpr int32_t kTalkOpcodeCount = 30;

// "SC_END" ... "SC_BG_FADEOUT"; null above 29.
const char* TalkOpcodeName(int32_t opcode);
// Numeric operand words after the opcode (SC_FACEOPEN and SC_WINSIZE 2, SC_WAIT and
// SC_SETTALKCHR 1), 0 for the others.
int32_t TalkOperandWords(int32_t opcode);
// SC_TEXT and SC_NARATION carry one string operand.
bool TalkHasString(int32_t opcode);

// Reads a script image of a known size. Whatever would cross the end of the image fails
// and leaves the cursor exhausted, so a script without an end, or with a string longer
// than what is left, stops there instead of reading beyond the file.
class TalkScriptCursor {
public:
    TalkScriptCursor() = default;
    TalkScriptCursor(const void* data, size_t size) { Reset(data, size); }

    void Reset(const void* data, size_t size);
    // Back to the first opcode of the same image.
    void Rewind() { m_pos = 0; }
    // The low byte of the next word; false (and exhausted) when fewer than 2 bytes remain.
    bool ReadWord(uint8_t* out);
    // A length word and its bytes; false (and exhausted) when they do not fit.
    bool ReadString(std::string* out);
    // The operands of an opcode already read: up to two numeric words, or the string.
    // False when they do not fit.
    bool ReadOperands(int32_t opcode, uint8_t words[2], std::string* text);

    bool IsNull() const { return m_data == nullptr; }
    size_t Offset() const { return m_pos; }
    size_t Size() const { return m_size; }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
};

// --- Script names.

inline constexpr int32_t kTalkCharacters = 10;
inline constexpr int32_t kTalkScriptRows = 55;

struct TalkScriptRow {
    uint32_t mask; // bit (character number) for each character in the talk; ~0u ends
    const char* name;
};

// The 55 rows and the end row: the ten single characters, then each pair once.
const TalkScriptRow* TalkScriptTable();
// The first row whose mask equals mask; -1 when none does (mask 0).
int32_t FindTalkScriptRow(uint32_t mask);
// Two-letter code of character 0..9 ("va", "te", ...); null outside.
const char* TalkCharacterCode(int32_t character);
// The kinds of talk script: a stage's opening talk, its boss's talks before and after the
// fight, the ending, the notice before the start and how to play.
enum TalkKind : int32_t {
    kTalkOpening = 0,
    kTalkBossOpening = 1,
    kTalkBossClosing = 2,
    kTalkEnding = 3,
    kTalkPrestart = 4,
    kTalkHowToPlay = 5,
};
// The name a kind gives: the stage's and its boss's talks base + stage code / 10 + 1, 2
// or 3; the ending base + "ed"; the prestart base + "01"; how to play "s_htp01" whatever
// the base. Empty for any other kind.
std::string TalkScriptName(const char* base, int32_t kind, int32_t stageCode);
// Index 0..54 of two character numbers (10 = none): a single character when one is none
// or both are equal, else the pair.
int32_t TalkPairIndex(int32_t a, int32_t b);
