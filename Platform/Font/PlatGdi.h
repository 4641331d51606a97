#pragma once
// The font part of the system's graphics interface, as the glyph rasteriser calls it:
// fonts created by face name and height, device contexts that hold a selected font, text
// metrics, A/B/C widths and 65-level grey glyph bitmaps. Built on FreeType; faces are
// found through the font table and the installed fonts (PlatFontMatch.h).
#include <cstdint>
#include <string>

namespace plat {

class Window;
struct GdiObject;
struct DeviceContext;
using HGDIOBJ = GdiObject*;
using HFONT = GdiObject*;
using HDC = DeviceContext*;

constexpr uint32_t GDI_ERROR = 0xFFFFFFFFu;

// Character sets, precisions, quality, pitch and family, weights.
constexpr uint32_t ANSI_CHARSET = 0;
constexpr uint32_t DEFAULT_CHARSET = 1;
constexpr uint32_t SHIFTJIS_CHARSET = 128;
constexpr uint32_t OUT_DEFAULT_PRECIS = 0;
constexpr uint32_t OUT_TT_PRECIS = 4;
constexpr uint32_t CLIP_DEFAULT_PRECIS = 0;
constexpr uint32_t DEFAULT_QUALITY = 0;
constexpr uint32_t PROOF_QUALITY = 2;
constexpr uint32_t DEFAULT_PITCH = 0;
constexpr uint32_t FIXED_PITCH = 1;
constexpr uint32_t VARIABLE_PITCH = 2;
constexpr uint32_t FF_DONTCARE = 0x00;
constexpr uint32_t FF_MODERN = 0x30;
constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_SEMIBOLD = 600;
constexpr int32_t FW_BOLD = 700;

// Glyph outline formats.
constexpr uint32_t GGO_METRICS = 0;
constexpr uint32_t GGO_GRAY8_BITMAP = 6;

struct POINT {
    int32_t x, y;
};

// 20 bytes, as the system lays them out.
struct GLYPHMETRICS {
    uint32_t gmBlackBoxX;
    uint32_t gmBlackBoxY;
    POINT gmptGlyphOrigin; // left of the black box, and its top above the base line
    int16_t gmCellIncX;
    int16_t gmCellIncY;
};
static_assert(sizeof(GLYPHMETRICS) == 20);

// 16.16 fixed point.
struct FIXED {
    uint16_t fract;
    int16_t value;
};
struct MAT2 {
    FIXED eM11, eM12, eM21, eM22;
};

struct ABC {
    int32_t abcA;  // from the pen to the black box
    uint32_t abcB; // the black box
    int32_t abcC;  // from the black box to the next pen position
};

struct TEXTMETRICA {
    int32_t tmHeight;
    int32_t tmAscent;
    int32_t tmDescent;
    int32_t tmInternalLeading;
    int32_t tmExternalLeading;
    int32_t tmAveCharWidth;
    int32_t tmMaxCharWidth;
    int32_t tmWeight;
    int32_t tmOverhang;
    int32_t tmDigitizedAspectX;
    int32_t tmDigitizedAspectY;
    uint8_t tmFirstChar;
    uint8_t tmLastChar;
    uint8_t tmDefaultChar;
    uint8_t tmBreakChar;
    uint8_t tmItalic;
    uint8_t tmUnderlined;
    uint8_t tmStruckOut;
    uint8_t tmPitchAndFamily;
    uint8_t tmCharSet;
};

// A font of a face. height > 0 is the cell height (ascent + descent) in pixels, < 0 the
// character height (the em), 0 a default; width, escapement, orientation, italic,
// underline, strike-out and the precisions are accepted but not applied. A weight of 600
// or more on a face without a bold style is emboldened. The face name is UTF-8 or
// Shift-JIS. Null only when no face at all can be found.
HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, uint32_t italic, uint32_t underline, uint32_t strikeOut,
                  uint32_t charset, uint32_t outPrecision, uint32_t clipPrecision, uint32_t quality,
                  uint32_t pitchAndFamily, const char* faceName);
// Selects a font into a context and returns the one it held (a context starts with the
// stock font); null when either is null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Deletes a font; one still selected somewhere goes when it is selected out. The stock
// font is never deleted.
bool DeleteObject(HGDIOBJ object);

// A context for a window (null: the screen). Contexts here only carry the selected font.
HDC GetDC(Window* window);
int32_t ReleaseDC(Window* window, HDC dc);

// The glyph of a character code of the selected font's code page (Shift-JIS for its
// character set 128, else Western; a double-byte code is lead << 8 | trail). Only the
// identity matrix is supported. GGO_GRAY8_BITMAP: rows of grey levels 0 to 64, each row
// padded to a multiple of 4 bytes, top row first; with no buffer (or size 0) only the byte
// count is returned; a glyph with nothing to draw gives 0 bytes and a 1 x 1 black box.
// GGO_METRICS fills the metrics only. A code the code page or the face does not define
// gets the face's default glyph, as the system substitutes its default character.
// GDI_ERROR for a too small buffer, another format or matrix, or a context without a face.
uint32_t GetGlyphOutlineA(HDC dc, uint32_t code, uint32_t format, GLYPHMETRICS* metrics,
                          uint32_t bufferSize, void* buffer, const MAT2* matrix);
bool GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// A, B and C widths of the codes first to last; their sum is each glyph's advance; a
// glyph with nothing to draw has A and B 0.
bool GetCharABCWidthsA(HDC dc, uint32_t first, uint32_t last, ABC* widths);

// Not of the system: the file, face index and family a font resolved to (diagnostics).
bool GetFontFaceInfo(HFONT font, std::string* path, int32_t* index, std::string* family);

} // namespace plat
