#pragma once
// The system's font table: font files the program makes available by path while it runs.
// Each face of an added file is known under its family names, so a font created by face
// name (Platform/Font/PlatGdi.h) finds it before the installed fonts.
#include <cstdint>
#include <string>

namespace plat {

// What a font file is, for the table and for a message that says what is wrong with it:
// missing (no such file or folder), unreadable (reason says why), not a font (its first
// four bytes are not 00 01 00 00, "true", "OTTO" or "ttcf"), or damaged (it starts as a
// font, but the font engine cannot open its first face as a scalable one that maps and
// loads the letter A; reason says what failed).
enum class FontFileStatus { Ok, Missing, Unreadable, NotFont, Damaged };
FontFileStatus CheckFontFile(const char* path, std::string* reason = nullptr);

// The font engine's own words for one of its error codes ("unknown file format" for 2),
// from its error list whether or not its library was built with the texts; the number
// for a code the list does not hold.
std::string FontEngineErrorText(int error);

// Adds a TrueType/OpenType font file to the table; false when the check above finds
// anything wrong with it.
bool AddFontResource(const char* path);
// Takes one addition of the file back out; false when it was not in the table.
bool RemoveFontResource(const char* path);

// One face of a font file: the file's full path and the face's index inside it.
struct FontFaceRef {
    std::string path;
    int32_t index = 0;
};

// The first face of an added file one of whose family names is family (UTF-8, ASCII case
// ignored); false when no added file has one.
bool FindAddedFontFace(const char* family, FontFaceRef* out);
// The first face of the earliest added file that still offers one; false when none does.
bool FirstAddedFontFace(FontFaceRef* out);

} // namespace plat
