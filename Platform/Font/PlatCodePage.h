#pragma once
// Text in the Windows code pages the game's strings and data use, turned into Unicode.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Code pages by their Windows numbers.
constexpr uint32_t CP_SHIFT_JIS = 932;
constexpr uint32_t CP_WESTERN = 1252;

constexpr uint32_t kNoCodePoint = 0xFFFFFFFFu;

// The Unicode code point of one character code of a code page: a single byte (code below
// 0x100) or a double-byte character (lead << 8 | trail, Shift-JIS only); kNoCodePoint
// when the code page has no such character.
uint32_t CharCodeToUnicode(uint32_t codePage, uint32_t code);

// A whole byte string of a code page as UTF-8; false (out left empty) when it holds a
// byte sequence the code page does not define.
bool CodePageToUtf8(uint32_t codePage, const char* bytes, size_t length, std::string* out);

// The reverse: UTF-8 text as a byte string of the code page, for the glyph layer, which
// takes the code page's character codes; false (out left empty) when the text is not
// UTF-8 or holds a character the code page lacks.
bool Utf8ToCodePage(uint32_t codePage, const char* utf8, size_t length, std::string* out);

// True when the bytes form valid UTF-8 (plain ASCII does).
bool IsValidUtf8(const char* bytes, size_t length);

// One code point appended as UTF-8 (values above 0x10FFFF are ignored).
void AppendUtf8(uint32_t codePoint, std::string* out);

} // namespace plat
