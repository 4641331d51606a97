#include "Platform/Font/PlatFreeType.h"

namespace plat {
namespace {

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

} // namespace plat
