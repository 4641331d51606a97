#include "Platform/PlatFont.h"

#include "Platform/Font/PlatFontMatch.h"
#include "Platform/Font/PlatFreeType.h"
#include "Platform/PlatFile.h"
#include "Platform/PlatPath.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {
namespace {

struct AddedFace {
    int32_t index;
    std::vector<std::string> families;
};

// One entry per addition, as the system counts them, keyed by the path as given (a
// removal names the file as its addition did, whatever the current folder). The full
// path is taken at addition, so a later change of folder does not lose the file.
struct AddedFont {
    std::string given;
    std::string fullPath;
    std::vector<AddedFace> faces;
};

std::vector<AddedFont>& FontTable() {
    static std::vector<AddedFont> table;
    return table;
}

std::string FullPath(const char* path) {
    std::string resolved = ResolvePath(path);
    char buffer[PATH_MAX];
    if (realpath(resolved.c_str(), buffer)) return buffer;
    return resolved;
}

// Every face of the file with all its family names (localised ones included), as the
// font engine reads them; nothing for a file it cannot read.
std::vector<AddedFace> QueryFaces(const std::string& fullPath) {
    std::vector<AddedFace> faces;
    const auto* file = reinterpret_cast<const FcChar8*>(fullPath.c_str());
    int count = 1;
    for (int index = 0; index < count && index < 256; ++index) {
        FcPattern* pattern = FcFreeTypeQuery(file, index, nullptr, &count);
        if (!pattern) break;
        AddedFace face{index, {}};
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(pattern, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            face.families.emplace_back(reinterpret_cast<const char*>(family));
        FcPatternDestroy(pattern);
        faces.push_back(std::move(face));
    }
    return faces;
}

// A file damaged after its first bytes passes the tag test: the face itself must open, or
// the text would silently come in another face.
FontFileStatus CheckFace(const std::string& path, std::string* reason) {
    FT_Library library = FreeTypeLibrary();
    if (!library) {
        if (reason) *reason = "the font engine cannot start";
        return FontFileStatus::Damaged;
    }
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
    if (error != 0) {
        if (reason) *reason = FontEngineErrorText(error);
        return FontFileStatus::Damaged;
    }
    // A face whose character map was lost opens but shows no text: it must map a letter
    // to an outline that loads.
    const char* missing = nullptr;
    if (!FT_IS_SCALABLE(face) || face->num_glyphs <= 0)
        missing = "no scalable glyphs";
    else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Get_Char_Index(face, 'A') == 0)
        missing = "no character map";
    else if (FT_Set_Pixel_Sizes(face, 0, 16) != 0 ||
             FT_Load_Glyph(face, FT_Get_Char_Index(face, 'A'), FT_LOAD_DEFAULT) != 0)
        missing = "its outlines cannot be loaded";
    FT_Done_Face(face);
    if (!missing) return FontFileStatus::Ok;
    if (reason) *reason = missing;
    return FontFileStatus::Damaged;
}

} // namespace

FontFileStatus CheckFontFile(const char* path, std::string* reason) {
    if (reason) reason->clear();
    if (!path || !*path) return FontFileStatus::Missing;
    errno = 0;
    FILE* fp = FileOpen(path, false);
    if (!fp) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return FontFileStatus::Missing;
        if (reason) *reason = std::strerror(error);
        return FontFileStatus::Unreadable;
    }
    unsigned char tag[4] = {};
    errno = 0;
    const int32_t got = FileRead(fp, tag, 4);
    // A folder opens but does not read; that is no font file either.
    const int error = std::ferror(fp) ? errno : 0;
    FileClose(fp);
    if (error != 0) {
        if (reason) *reason = std::strerror(error);
        return FontFileStatus::Unreadable;
    }
    static const unsigned char kTags[][4] = {
        {0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}};
    bool tagged = false;
    for (const auto& t : kTags)
        tagged = tagged || (got == 4 && std::memcmp(tag, t, 4) == 0);
    if (!tagged) return FontFileStatus::NotFont;
    return CheckFace(ResolvePath(path), reason);
}

bool AddFontResource(const char* path) {
    if (CheckFontFile(path) != FontFileStatus::Ok) return false;
    AddedFont font{path, FullPath(path), {}};
    font.faces = QueryFaces(font.fullPath);
    FontTable().push_back(std::move(font));
    return true;
}

bool RemoveFontResource(const char* path) {
    if (!path) return false;
    auto& table = FontTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const AddedFont& f) { return f.given == path; });
    if (it == table.end()) return false;
    table.erase(it);
    return true;
}

bool FindAddedFontFace(const char* family, FontFaceRef* out) {
    if (!family) return false;
    for (const AddedFont& font : FontTable()) {
        for (const AddedFace& face : font.faces) {
            for (const std::string& name : face.families) {
                if (FontNamesEqual(name.c_str(), family)) {
                    *out = FontFaceRef{font.fullPath, face.index};
                    return true;
                }
            }
        }
    }
    return false;
}

bool FirstAddedFontFace(FontFaceRef* out) {
    for (const AddedFont& font : FontTable()) {
        if (!font.faces.empty()) {
            *out = FontFaceRef{font.fullPath, font.faces.front().index};
            return true;
        }
    }
    return false;
}

} // namespace plat
