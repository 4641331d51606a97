/*
 * Builds a placeholder picture that tells which image it stands for: a two-colour gradient with a
 * grid, a white border and a label with name, index and size. The colours come from a hash of the
 * list name and the index, so the same arguments give the same pixels. Border and label are drawn
 * over the finished background through one clipped pixel writer, which lets them run past a small
 * image.
 */
#include "tools/datakit/lib/StandInLabelledPanel.h"

namespace {

// 3x5 letters for the labels, rows top first.
struct Glyph {
    char c;
    // Fifteen characters, three to a row, '1' for a set dot: the digit one is 010, 110, 010, 010,
    // 111. Text() reads all fifteen without checking the length.
    const char* rows;
};
const Glyph kGlyphs[] = {
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"},
    {'3', "111001111001111"}, {'4', "101101111001001"}, {'5', "111100111001111"},
    {'6', "111100111101111"}, {'7', "111001001001001"}, {'8', "111101111101111"},
    {'9', "111101111001111"}, {'A', "010101111101101"}, {'B', "110101110101110"},
    {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"},
    {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
    {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"},
    {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
    {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"},
    {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
    {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"},
    {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
    {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
};

// Small letters share the capitals' shapes. A character without a shape gives null, which Text()
// leaves as a blank.
const char* GlyphRows(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;
}

// 32-bit FNV-1a. Reading the bytes as unsigned keeps the result the same whether or not char is
// signed.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

// A saturated colour of hue 0..1535.
void Hue(uint32_t hue, uint32_t rgb[3]) {
    // Six parts of 256 steps; in each, one channel moves while the others stay at 255 and 0. Hue
    // 300 is part 1 with f = 44, giving 211, 255, 0.
    const uint32_t part = (hue / 256) % 6, f = hue % 256;
    const uint32_t table[6][3] = {{255, f, 0},       {255 - f, 255, 0}, {0, 255, f},
                                  {0, 255 - f, 255}, {f, 0, 255},       {255, 0, 255 - f}};
    for (int i = 0; i < 3; ++i)
        rgb[i] = table[part][i];
}

// Coordinates are signed and 64 bits wide, so positions off any side are dropped instead of
// wrapping into the image.
void Put(plat::Image& img, int64_t x, int64_t y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= int64_t(img.width) || y >= int64_t(img.height)) return;
    img.pixels[size_t(y) * img.width + size_t(x)] = argb;
}

void Text(plat::Image& img, int64_t x, int64_t y, int64_t scale, const std::string& s,
          uint32_t argb) {
    for (char c : s) {
        if (const char* rows = GlyphRows(c))
            for (int r = 0; r < 5; ++r)
                for (int k = 0; k < 3; ++k)
                    if (rows[r * 3 + k] == '1')
                        for (int64_t dy = 0; dy < scale; ++dy)
                            for (int64_t dx = 0; dx < scale; ++dx)
                                Put(img, x + k * scale + dx, y + r * scale + dy, argb);
        // Three columns and one blank, also for characters without a shape.
        x += 4 * scale;
    }
}

} // namespace

plat::Image StandInLabelledPanel(const std::string& listName, uint32_t index, uint32_t width,
                                 uint32_t height) {
    plat::Image img;
    img.width = width;
    img.height = height;
    img.hasAlpha = true;
    img.pixels.resize(size_t(width) * height);
    // Each index moves the top hue by 397 of 1536 steps, about a quarter of the circle, so
    // neighbouring images look different.
    const uint32_t h = Hash(listName) + index * 397u;
    uint32_t top[3], bottom[3];
    Hue(h % 1536, top);
    // The quotient hardly changes with the index, so images of one list keep nearly the same
    // bottom colour.
    Hue((h / 1536 + 512) % 1536, bottom);
    for (uint32_t y = 0; y < height; ++y) {
        // A single-row image would divide by zero here, so it takes the top colour.
        const uint32_t t = height > 1 ? y * 255 / (height - 1) : 0;
        uint32_t c[3];
        // Three quarters brightness caps a channel at 191, which lets the white border and label
        // stand out.
        for (int i = 0; i < 3; ++i)
            c[i] = ((top[i] * (255 - t) + bottom[i] * t) / 255) * 3 / 4;
        for (uint32_t x = 0; x < width; ++x) {
            const bool grid = (x % 32 == 0 || y % 32 == 0);
            const uint32_t k = grid ? 2 : 1;
            img.pixels[size_t(y) * width + x] =
                0xFF000000u | (c[0] / k) << 16 | (c[1] / k) << 8 | (c[2] / k);
        }
    }
    for (uint32_t x = 0; x < width; ++x) {
        Put(img, x, 0, 0xFFFFFFFFu);
        Put(img, x, height - 1, 0xFFFFFFFFu);
    }
    for (uint32_t y = 0; y < height; ++y) {
        Put(img, 0, y, 0xFFFFFFFFu);
        Put(img, width - 1, y, 0xFFFFFFFFu);
    }
    const size_t slash = listName.find_last_of('/');
    const std::string base = slash == std::string::npos ? listName : listName.substr(slash + 1);
    const std::string lines[2] = {base + "-" + std::to_string(index),
                                  std::to_string(width) + "X" + std::to_string(height)};
    const int64_t scale = width >= 256 ? 2 : 1;
    for (int i = 0; i < 2; ++i) {
        // A line takes five rows of dots and two of gap: at scale 2 the lines start at 3 and 17.
        const int64_t y = 3 + i * 7 * scale;
        Text(img, 4, y + 1, scale, lines[i], 0xFF000000u);
        Text(img, 3, y, scale, lines[i], 0xFFFFFFFFu);
    }
    return img;
}
