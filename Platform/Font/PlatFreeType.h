#pragma once
// The one FreeType library of the program: it lives as long as the program, and the
// font table's check and the fonts' faces all open their files through it.
#include <ft2build.h>
#include FT_FREETYPE_H

namespace plat {

// Null when FreeType cannot start.
FT_Library FreeTypeLibrary();

} // namespace plat
