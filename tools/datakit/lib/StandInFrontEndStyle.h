#pragma once
// The one look of the front-end screens' stand-in pictures: panels of deep blue with cut
// corners and a light rim, headings in gold, words in white with a dark edge, lettered
// badges, and the characters drawn as busts and craft in the colours of their ships. The
// select, result, boot and talk pictures are drawn with these alone, so every screen
// around the stage reads as one game.
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>
#include <string>

inline constexpr uint32_t kStyleInk = 0xFFFFFFFFu;     // words
inline constexpr uint32_t kStyleEdge = 0xFF0A1230u;    // the dark edge round words
inline constexpr uint32_t kStyleHeading = 0xFFFFD070u; // headings
inline constexpr uint32_t kStylePanel = 0xFF1E3468u;   // a panel's fill
inline constexpr uint32_t kStyleRim = 0xFFA8C8FFu;     // a panel's rim

// The advance of the text in the free face at a cell height.
float StyleTextWidth(int32_t px, const std::string& text);
// The text as large as fits the rectangle (at most maxPx, 0: as the rectangle allows),
// centred on it or from its left edge, in the ink with a dark edge round it.
void StyleWords(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t ink,
                int32_t maxPx = 0, bool left = false);
// The text stretched to fill the rectangle (its ink from edge to edge, one texel free
// round a dark edge), its ink running from `top` at its top to `bottom` at its foot: a
// letter as large as its cell, whatever the cell's shape.
void StyleFittedWords(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t top,
                      uint32_t bottom);
// A panel over the rectangle: corners cut, the fill lighter at the top, a rim inside the
// rectangle's edge. The fill's alpha is kept, so a panel can be translucent.
void StylePanel(Canvas& canvas, const KitRect& r, uint32_t fill, uint32_t rim);
// A frame: a panel's rim and corner marks round a dark fill, for what is drawn inside it.
void StyleFrame(Canvas& canvas, const KitRect& r, uint32_t rim);
// A badge: a bevelled plate in the colour, lettered in white.
void StyleBadge(Canvas& canvas, const KitRect& r, const std::string& text, uint32_t colour);
// A bust facing the viewer, head and shoulders in the area: a suit in the colour with trim
// in the accent, eyes in the accent, lit from the upper left. Nothing is drawn outside
// the figure.
void StyleBust(Canvas& canvas, const KitRect& area, uint32_t colour, uint32_t accent);
// The same bust over what the canvas already holds: drawn apart and laid over it, so that
// its light falls on the figure alone and not on the backdrop round it.
void StyleBustOver(Canvas& canvas, const KitRect& area, uint32_t colour, uint32_t accent);
// A craft seen from above, nose up, centred on (cx, cy) and `length` long.
void StyleCraft(Canvas& canvas, float cx, float cy, float length, uint32_t colour, uint32_t accent);
// A sky over the rectangle: deep at the top, haze at the horizon `horizon` down, ground
// below it in the colour, with fields and a road that show the scroll.
void StyleScene(Canvas& canvas, const KitRect& r, float horizon, uint32_t sky, uint32_t ground,
                uint32_t seed);

// Character 0..9: its name, its colour (the skin of its ship for the playable ones) and a
// lighter trim.
std::string StyleCharacterName(int32_t character);
uint32_t StyleCharacterColour(int32_t character);
uint32_t StyleCharacterAccent(int32_t character);
