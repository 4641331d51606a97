#pragma once
// The internet-ranking password: the result of a play packed as mixed-radix digits into a
// 160-bit number with a check byte, scrambled from a random start, and written as 16 (one
// player) or 17 (two players) base-36 characters.
#include <cstdint>

class IRPassword {
public:
    static constexpr int32_t kFields = 17;
    static constexpr int32_t kTextRoom = 18; // 17 characters and a NUL

    IRPassword() = default;

    // Writes the text: the two-player form unless the player count is 1.
    void Encode();
    // Reads the text (16 or 17 characters); false for another length or a check byte that
    // does not match, else the fields are filled.
    bool Decode();

    uint32_t GetVersion() const { return m_version; }
    void SetField1(uint32_t v) { m_field1 = v; }
    uint32_t GetField1() const { return m_field1; }
    void SetPlayers(uint32_t n) { m_playersMinusOne = n - 1; }
    uint32_t GetPlayers() const { return m_playersMinusOne + 1; }
    void SetValue32(uint32_t v) { m_value32 = v; }
    uint32_t GetValue32() const { return m_value32; }
    void SetValue18(uint32_t v) { m_value18 = v; }
    uint32_t GetValue18() const { return m_value18; }
    void SetValue4(uint32_t v) { m_value4 = v; }
    uint32_t GetValue4() const { return m_value4; }
    void SetPlayer(int32_t side, uint32_t a, uint32_t b, uint32_t c);
    uint32_t GetPlayerA(int32_t side) const { return (side == 1 ? m_player2 : m_player1)[0]; }
    uint32_t GetPlayerB(int32_t side) const { return (side == 1 ? m_player2 : m_player1)[1]; }
    uint32_t GetPlayerC(int32_t side) const { return (side == 1 ? m_player2 : m_player1)[2]; }
    // Copies the text out (kTextRoom bytes) or in (at most 17 characters are taken).
    void GetText(char* destination) const;
    void SetText(const char* source);

    // Field 0..16 by index (3..8 single bytes, 9 two bits); other indexes read 0 and write
    // nothing.
    uint32_t GetField(int32_t index) const;
    void SetField(int32_t index, uint32_t value);

    // Name characters: the position of c among the first n of
    // " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$&,./?" (0 when absent), and back (a blank
    // outside 0..n-1).
    static int32_t CharToIndex(char c, int32_t n);
    static char IndexToChar(int32_t i, int32_t n);

    static void Assert(bool condition, const char* file, int32_t line);
    // Prints the number of distinct packed values of each form, five words a form.
    static void DumpCapacity();

    // The 36 text characters in digit order.
    static const char* DigitSet();

private:
    friend class IRPasswordProbe;

    uint32_t m_version = 0;
    uint32_t m_field1 = 0;
    uint32_t m_playersMinusOne = 0;
    uint32_t m_value32 = 0;
    uint32_t m_value18 = 0;
    uint32_t m_value4 = 0;
    uint32_t m_player1[3] = {};
    uint32_t m_player2[3] = {};
    char m_text[kTextRoom] = {};
};
