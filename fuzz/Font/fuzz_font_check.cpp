// The program's font file as the kernel's start meets it: checked, added to the font
// table (whose faces the font engine reads), looked up and removed again. The check and
// the table must agree, and nothing may crash on any bytes.
#include "Platform/PlatFont.h"
#include "fuzz/FuzzFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzWriteFile("Data/Zivarav4.TTF", data, size)) return 0;
    const char* path = "Data\\Zivarav4.TTF";
    std::string reason;
    const plat::FontFileStatus status = plat::CheckFontFile(path, &reason);
    const bool added = plat::AddFontResource(path);
    if (added != (status == plat::FontFileStatus::Ok)) __builtin_trap();
    if (added) {
        plat::FontFaceRef face;
        if (plat::FirstAddedFontFace(&face) && face.path.empty()) __builtin_trap();
        if (!plat::RemoveFontResource(path)) __builtin_trap();
    }
    return 0;
}
