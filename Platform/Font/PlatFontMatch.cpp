/*
 * Turns a requested face name into a font file by trying sources in a fixed order until one
 * answers. ResolveFontFace brings the name to UTF-8, then asks the program's added fonts, the
 * substitute table, and fontconfig through FindInstalledFamily, before it falls back by character
 * set. Names are compared with FontNamesEqual throughout this code, so ASCII case does not matter.
 */
#include "Platform/Font/PlatFontMatch.h"

#include "Platform/Font/PlatCodePage.h"
#include "Platform/Font/PlatGdi.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace plat {
namespace {

// Windows faces the game names, with the free faces that take their place. "" stands for
// the program's own font file (the menu face it ships).
struct FontSubstituteRow {
    const char* face;
    const char* family;
};
// The keys are UTF-8 text, so a name has to pass through FaceNameToUtf8 before it is looked up
// here.
constexpr FontSubstituteRow kSubstitutes[] = {
    {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"ＭＳ 明朝", "IPAMincho"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"}, {"Nu World", ""},
};
// What a name no face answers to falls back on, by character set.
constexpr const char* kJapaneseFallback = "IPAPMincho";
constexpr const char* kLatinFallback = "DejaVu Sans";

// Changes A to Z and nothing else, so the bytes of multi-byte UTF-8 characters pass through intact
// and the locale plays no part.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool FontconfigReady() {
    // The static runs FcInit once and remembers the result, so a failed start is not tried again.
    static const bool ready = FcInit() == FcTrue;
    return ready;
}

// An installed face of exactly this family (weight picks among its styles); false when
// the best match belongs to another family.
bool FindInstalledFamily(const char* family, int32_t weight, FontFaceRef* out) {
    if (!family || !*family || !FontconfigReady()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Fontconfig has its own weight scale, so the OpenType-style weight is converted; zero or less
    // counts as normal.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : FW_NORMAL));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitution steps.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Returns the closest face, which may be of quite another family; the names are therefore
    // checked below.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool found = false;
    FcChar8* name = nullptr;
    // A face can list several family names, for instance one per language; one equal name is
    // enough.
    for (int k = 0; !found && FcPatternGetString(match, FC_FAMILY, k, &name) == FcResultMatch; ++k)
        found = FontNamesEqual(reinterpret_cast<const char*>(name), family);
    FcChar8* file = nullptr;
    int index = 0;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        *out = FontFaceRef{reinterpret_cast<const char*>(file), index};
    } else {
        found = false;
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

// Both names must be non-null. A name that is only the start of the other fails, because its
// terminator meets a letter.
bool FontNamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (FoldAscii(*a) != FoldAscii(*b)) return false;
        if (!*a) return true;
    }
}

std::string FaceNameToUtf8(const char* faceName) {
    if (!faceName) return {};
    size_t length = std::strlen(faceName);
    // UTF-8 is tested first, so plain ASCII names are returned unchanged.
    if (IsValidUtf8(faceName, length)) return faceName;
    std::string utf8;
    CodePageToUtf8(CP_SHIFT_JIS, faceName, length, &utf8);
    return utf8;
}

// Null and "" mean different things here, so callers must test the pointer before the text.
const char* FontSubstitute(const char* faceName) {
    for (const auto& row : kSubstitutes) {
        if (FontNamesEqual(row.face, faceName)) return row.family;
    }
    return nullptr;
}

bool ResolveFontFace(const char* faceName, uint8_t charset, int32_t weight, FontFaceRef* out,
                     std::string* family) {
    const std::string name = FaceNameToUtf8(faceName);
    if (!name.empty() && FindAddedFontFace(name.c_str(), out)) {
        *family = name;
        return true;
    }
    if (const char* sub = name.empty() ? nullptr : FontSubstitute(name.c_str())) {
        // If the program has added no font, an "" row falls through to the installed face of the
        // requested name.
        if (!*sub && FirstAddedFontFace(out)) {
            *family = name;
            return true;
        }
        if (*sub && (FindAddedFontFace(sub, out) || FindInstalledFamily(sub, weight, out))) {
            *family = sub;
            return true;
        }
    }
    // An empty name is refused by FindInstalledFamily, so such a request goes on to the fallbacks.
    if (FindInstalledFamily(name.c_str(), weight, out)) {
        *family = name;
        return true;
    }
    // Every character set other than Shift-JIS gets the Latin face first.
    const char* fallback = charset == SHIFTJIS_CHARSET ? kJapaneseFallback : kLatinFallback;
    if (FindInstalledFamily(fallback, weight, out)) {
        *family = fallback;
        return true;
    }
    // Any face at all rather than none: the other set's stand-in, then the program's own.
    const char* other = charset == SHIFTJIS_CHARSET ? kLatinFallback : kJapaneseFallback;
    if (FindInstalledFamily(other, weight, out)) {
        *family = other;
        return true;
    }
    if (FirstAddedFontFace(out)) {
        // This face was not found by name, so there is no family to report.
        family->clear();
        return true;
    }
    return false;
}

} // namespace plat
