#pragma once
// The system's font table: font files the program makes available by path while it runs.

namespace plat {

// Adds a TrueType/OpenType font file to the table; false when the file cannot be read or
// is not such a font (its first four bytes are 00 01 00 00, "true", "OTTO" or "ttcf").
bool AddFontResource(const char* path);
// Takes one addition of the file back out; false when it was not in the table.
bool RemoveFontResource(const char* path);

} // namespace plat
