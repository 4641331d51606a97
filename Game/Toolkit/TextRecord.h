#pragma once
// One line of a text window's picture, usually in static tables: pen position in texture
// pixels (y is the top of the line), a NUL-terminated Shift-JIS string and flags.
#include <cstdint>

struct TextRecord {
    enum : uint32_t {
        kAlignLeft = 0,   // x is the start
        kAlignRight = 1,  // x is the end
        kAlignCentre = 2, // centred on x
        kAlignNone = 3,   // nothing drawn
        kAlignMask = 3,
        kMore = 8, // another record follows in the table
        kSchemeMask = 0xF0,
        kSchemeHalf = 0x10, // the window's colours at half brightness
        kSchemeCyan = 0x20,
        kSchemeRose = 0x30,
        kSchemeYellow = 0x40,
    };
    int32_t x;
    int32_t y;
    const char* text;
    uint32_t flags;
};
