#include "tools/datakit/lib/StandInTalkArt.h"

#include "tools/datakit/lib/Canvas.h"
#include "tools/datakit/lib/StandInFrontEndStyle.h"
#include "tools/datakit/lib/StandInTalk.h"

#include <algorithm>
#include <strings.h>
#include <vector>

namespace {

// A speaker's colours.
struct Speaker {
    uint32_t colour, accent;
};

constexpr int32_t kFamiliarNefa = 10, kFamiliarKelo = 11, kBoss = 12;

// The face names' stems: the characters' and the familiars' and the bosses'.
struct Stem {
    const char* stem;
    int32_t who;
};
constexpr Stem kStems[] = {
    {"varo", 0},
    {"temo", 1},
    {"zal", 2},
    {"gors", 3},
    {"pli", 4},
    {"wesa", 5},
    {"dov", 6},
    {"teru", 7},
    {"ospe", 8},
    {"lork", 9},
    {"nefa", kFamiliarNefa},
    {"kelo", kFamiliarKelo},
    {"boss", kBoss},
};
// Pair pictures: the two characters they show.
struct Pair {
    const char* stem;
    int32_t left, right;
};
constexpr Pair kPairs[] = {{"vaos", 0, 8}, {"vaza", 0, 2}, {"zalgo", 2, 3}, {"gotr", 3, 7}};
// The ending backgrounds' names by character.
constexpr const char* kEndings[10] = {"ed_varo",  "ed_temo", "ed_zaline", "ed_gorsen", "ed_plint",
                                      "ed_wessa", "ed_dov",  "ed_teruvi", "ed_ospel",  "ed_lorkis"};

bool StartsWith(const std::string& s, const char* stem) {
    return ::strncasecmp(s.c_str(), stem, std::char_traits<char>::length(stem)) == 0;
}

Speaker SpeakerOf(int32_t who, bool second) {
    if (who == kFamiliarNefa) return {0xFFE88A3Cu, 0xFFFFE8A0u};
    if (who == kFamiliarKelo) return {0xFFE8B03Cu, 0xFFFFF0C0u};
    if (who == kBoss) return {0xFF5A4A7Au, 0xFFFF5060u};
    const uint32_t c = StyleCharacterColour(who);
    return {second ? KitMix(c, 0xFF000000u, 0.2f) : c, StyleCharacterAccent(who)};
}

// A familiar floats: its figure fades out above this fraction of the picture's height,
// which leaves the lower part clear. The tutorial's button diagram lies there (the face
// spans y -319 to 193 and the diagram y 70 to 132 of the play field), and the tutorial's
// only face is VARO's familiar.
constexpr float kFamiliarFoot = 0.73f;

// The figure's alpha scaled down to 0 from `from` to `to` (texel rows), 0 below.
void FadeOutDownwards(plat::Image* img, int32_t from, int32_t to) {
    for (int32_t y = std::max(0, from); y < int32_t(img->height); ++y) {
        const float keep = y >= to ? 0.0f : 1.0f - float(y - from) / float(to - from);
        for (uint32_t x = 0; x < img->width; ++x) {
            uint32_t& p = img->pixels[size_t(y) * img->width + x];
            p = KitAlpha(p, uint32_t(float(p >> 24) * keep + 0.5f));
        }
    }
}

void Face(Canvas& canvas, plat::Image* img, int32_t who, bool second) {
    const Speaker s = SpeakerOf(who, second);
    const int32_t w = canvas.Width(), h = canvas.Height();
    // The figure stands in the left 204.8 texels, the column the game result shows of a
    // face; the talk scenes show the whole picture, so it stands on its speaker's side.
    canvas.SetClip({0, 0, w, h - 1});
    if (who == kFamiliarNefa || who == kFamiliarKelo) {
        const int32_t foot = int32_t(float(h) * kFamiliarFoot);
        canvas.Glow(float(w) * 0.2f, float(h) * 0.3f, float(w) * 0.22f, float(h) * 0.3f,
                    KitAlpha(s.accent, 90), KitAlpha(s.colour, 40));
        StyleBust(canvas, {0, 0, w * 2 / 5, foot}, s.colour, s.accent);
        FadeOutDownwards(img, foot - h / 7, foot);
    } else {
        StyleBust(canvas, {0, h / 16, w * 2 / 5, h * 15 / 16}, s.colour, s.accent);
    }
    canvas.ResetClip();
}

void PairOf(Canvas& canvas, const Pair& p) {
    const int32_t w = canvas.Width(), h = canvas.Height();
    for (int32_t i = 0; i < 2; ++i) {
        const Speaker s = SpeakerOf(i == 0 ? p.left : p.right, false);
        canvas.SetClip({i * w / 2, 0, w / 2, h - 1});
        StyleBust(canvas, {i * w / 2 + w / 16, h / 4, w * 3 / 8, h * 3 / 4}, s.colour, s.accent);
    }
    canvas.ResetClip();
}

// The shown 960 x 1280 of the texture: a landscape, the character before it.
void Ending(Canvas& canvas, int32_t who) {
    const Speaker s = SpeakerOf(who, false);
    const KitRect shown = {0, 0, std::min(960, canvas.Width()), std::min(1280, canvas.Height())};
    StyleScene(canvas, shown, float(shown.h) * 0.55f, 0xFF5A8AD8u, 0xFF4A7A3Au,
               31u + uint32_t(who));
    canvas.SetClip(shown);
    StyleBustOver(canvas, {shown.w / 5, shown.h / 4, shown.w * 3 / 5, shown.h * 3 / 4}, s.colour,
                  s.accent);
    canvas.ResetClip();
}

// Lines of 20 pixels, 30 apart: a line of about 36 letters fits the window.
void Page(Canvas& canvas, const std::vector<std::string>& lines) {
    const int32_t px = 20;
    float y = 15.0f;
    for (const std::string& line : lines) {
        canvas.Text(12.0f, y, px, line, 0xFFFFFFFFu, false);
        y += 30.0f;
    }
}

} // namespace

bool StandInTalkArtPicture(const std::string& listName, uint32_t width, uint32_t height,
                           plat::Image* out) {
    const size_t slash = listName.find_last_of('/');
    if (slash == std::string::npos) return false;
    const std::string folder = listName.substr(0, slash), base = listName.substr(slash + 1);
    const bool face = ::strcasecmp(folder.c_str(), "face") == 0;
    if (!face && ::strcasecmp(folder.c_str(), "dialog") != 0) return false;
    *out = KitBlankImage(width, height, 0u);
    Canvas canvas(out);
    if (!face) {
        std::vector<std::string> lines;
        if (!StandInTalkPageLines(base, &lines)) return false;
        Page(canvas, lines);
        return true;
    }
    for (int32_t c = 0; c < 10; ++c)
        if (StartsWith(base, kEndings[c])) {
            Ending(canvas, c);
            return true;
        }
    for (const Pair& p : kPairs)
        if (StartsWith(base, p.stem)) {
            PairOf(canvas, p);
            return true;
        }
    for (const Stem& s : kStems)
        if (StartsWith(base, s.stem)) {
            const size_t side = base.find_first_of("12", std::char_traits<char>::length(s.stem));
            Face(canvas, out, s.who, side != std::string::npos && base[side] == '2');
            return true;
        }
    return false;
}
