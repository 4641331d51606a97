#pragma once
// How a face name asked for by a font creation becomes a font file: the program's added
// fonts first, then the installed face that stands in for a name (one small table), then
// an installed face of that very name, then a stand-in for the character set.
#include "Platform/PlatFont.h"

#include <cstdint>
#include <string>

namespace plat {

// Face names compare equal ignoring ASCII case, as the system compares them.
bool FontNamesEqual(const char* a, const char* b);

// A face name as UTF-8: names that are not valid UTF-8 are Shift-JIS (the code page the
// program's narrow strings are in) and are converted; empty when neither decodes.
std::string FaceNameToUtf8(const char* faceName);

// The installed family that stands in for a face name (UTF-8), or null when the name has
// none; "" means "the font the program added".
const char* FontSubstitute(const char* faceName);

// The face a font created with this name, character set and weight uses; false when no
// face can be found at all. family receives the family the face was found under.
bool ResolveFontFace(const char* faceName, uint8_t charset, int32_t weight, FontFaceRef* out,
                     std::string* family);

} // namespace plat
