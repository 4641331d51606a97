#pragma once
// An enemy definition kept in the program's data instead of an enemy file: its ten words
// as a file holds them, read through the same view as a loaded definition. It has no
// movement command or fire list of its own, so its enemy stands where it spawns and never
// fires (the built-in all-zero command and the fire list that never fires).
#include "Game/Stage/ZakoRecords.h"

#include <cstdint>

class BuiltInZakoDef {
public:
    // The words of a definition in file order; the move and fire words are not read.
    explicit BuiltInZakoDef(const int32_t (&words)[ZakoDef::kWords]);
    BuiltInZakoDef(const BuiltInZakoDef&) = delete;
    BuiltInZakoDef& operator=(const BuiltInZakoDef&) = delete;

    const ZakoDef* Get() const { return &m_def; }

private:
    uint8_t m_words[4 * ZakoDef::kWords] = {};
    ZakoDef m_def;
};
