#include "Platform/Font/PlatFreeType.h"

#include "Platform/PlatFont.h"

namespace plat {
namespace {

struct FreeTypeErrorEntry {
    int code;
    const char* text;
};

// The error list of the library's errors header, expanded into a table as that header
// offers for exactly this (its texts are compiled into the library only on request).
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST
#define FT_ERROR_END_LIST
const FreeTypeErrorEntry kFreeTypeErrors[] = {
#include FT_ERRORS_H
    {0, nullptr},
};

struct FreeTypeHolder {
    FT_Library library = nullptr;
    FreeTypeHolder() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FreeTypeHolder() {
        if (library) FT_Done_FreeType(library);
    }
};

} // namespace

FT_Library FreeTypeLibrary() {
    static FreeTypeHolder holder;
    return holder.library;
}

std::string FontEngineErrorText(int error) {
    // A module may put its number in the high byte; the list holds the generic codes.
    const int code = FT_ERROR_BASE(error);
    for (const FreeTypeErrorEntry* e = kFreeTypeErrors; e->text; ++e)
        if (e->code == code) return e->text;
    return "font engine error " + std::to_string(error);
}

} // namespace plat
