#pragma once
// Builds ".mes" talk scripts: opcode and operand words (little-endian, the value in the low
// byte) and length-prefixed strings, exactly as the talk player reads them.
#include "Game/Core/EventScript.h"

#include <cstdint>
#include <string>
#include <vector>

class MesWriter {
public:
    // One word.
    MesWriter& Word(uint16_t w);
    // A length word and the raw bytes (at most 255; a longer text is cut there).
    MesWriter& String(const std::string& s);
    // An opcode without operands.
    MesWriter& Op(TalkOpcode op) { return Word(op); }

    MesWriter& Text(const std::string& line) { return Op(SC_TEXT).String(line); }
    MesWriter& Face(uint16_t chara, uint16_t expres) {
        return Op(SC_FACEOPEN).Word(chara).Word(expres);
    }
    MesWriter& Narration(const std::string& voice) { return Op(SC_NARATION).String(voice); }
    MesWriter& Wait(uint16_t frames) { return Op(SC_WAIT).Word(frames); }
    MesWriter& WinSize(uint16_t x, uint16_t y) { return Op(SC_WINSIZE).Word(x).Word(y); }
    MesWriter& TalkChr(uint16_t chr) { return Op(SC_SETTALKCHR).Word(chr); }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
