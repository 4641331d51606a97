#pragma once
// Pad queries of the select screens. A query answers the frames a button or direction has
// been held, 0 on the frame of the press; a slot without a pad answers -1 (released).
#include "Vrek/Input/SPad.h"

#include <cstdint>

using PadQuery = int32_t (SPad::*)() const;

inline int32_t PadValue(const SPad* pad, PadQuery query) {
    return pad ? (pad->*query)() : -1;
}
inline bool PadPressed(const SPad* pad, PadQuery query) {
    return PadValue(pad, query) == 0;
}
