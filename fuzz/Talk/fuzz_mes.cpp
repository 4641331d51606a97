// Walks a ".mes" image as the talk player's passes do: an opcode word, its operands, until
// an end opcode or the end of the data; every face operand is named for a cast taken from
// the first byte. Nothing may be read past the image.
#include "Game/Core/EventFaces.h"
#include "Game/Core/EventScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end is caught.
    std::vector<uint8_t> image(data, data + size);
    TalkCast cast;
    if (size > 0) {
        const uint8_t b = image[0];
        cast.kind = b % 6;
        cast.sides[0] = TalkCast::Playing((b >> 3) % 20, (b >> 2) % 20);
        if (b & 0x80) cast.sides[1] = TalkCast::Playing(((b >> 1) % 10) * 2 + 1, b % 20);
    }
    TalkScriptCursor cursor(image.data(), image.size());
    for (;;) {
        uint8_t op = SC_END;
        if (!cursor.ReadWord(&op)) break;
        if (!TalkOpcodeName(op) || op == SC_END || op == SC_BREAK) break;
        uint8_t w[2] = {0, 0};
        std::string text;
        if (!cursor.ReadOperands(op, w, &text)) break;
        if (text.size() > 255) std::abort();
        if (op == SC_FACEOPEN) {
            const TalkFacePictures f = cast.FacePictures(w[0], w[1]);
            if (f.first.size() > 64 || f.second.size() > 64) std::abort();
        }
        if (op == SC_BG_ON || op == SC_BG_FADEIN) (void)cast.BackgroundName();
    }
    if (cursor.Offset() > cursor.Size()) std::abort();
    return 0;
}
