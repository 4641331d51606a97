#pragma once
// The looks of the stand-in pictures: one painter each, drawing what a family of textures
// stands for into one cell of a canvas (the whole image when the family has no cells).
#include "tools/datakit/lib/Canvas.h"

#include <cstdint>

enum class StandInLook : uint8_t {
    ShipSkin,   // hull plating in the character's colour, panel lines and a canopy glint
    EnemySkin,  // armour plates with rivets and a glowing core, one colour a type
    Terrain,    // fields, woods and a road over a river; the image tiles top to bottom;
                // tinted channel by channel by the accent
    Masonry,    // a wall of courses with rows of lit windows and a darker plinth
    Foliage,    // leaves: dense dark and light green noise with bright flecks
    Cloud,      // an opaque bank of white cloud, shaded grey in its hollows
    Shadow,     // a shadow on the ground: a dark patch, half see-through in its middle and
                // fading out well inside the cell's edges
    Crystal,    // a glowing stone: opaque facets from a white heart to deep amber at the
                // rim, filling the whole cell (its model is drawn without blending)
    Sky,        // a sky from deep blue at the top to haze at the bottom, with thin streaks
    Haze,       // a bank of mist: see-through wisps, densest near the left edge and thinning
                // out to nothing across the image, clear at every edge
    Glow,       // a soft round glow, white core, transparent rim
    RoundShot,  // a round bullet: coloured body, bright core, transparent corners
    OvalShot,   // the same stretched along the cell's longer side
    NeedleShot, // a thin pointed bolt along the cell's longer side
    Bolt,       // a player shot: a bright streak with a coloured glow, pointing up
    Beam,       // a laser band across the cell's shorter side, even along the longer
    Column,     // a laser band down the cell, bright in its middle columns, with four
                // pulses along it, a step further down each cell, that show it scrolling
    RingBand,   // a ring mesh's band: bright across the middle rows, even along u
    Ring,       // a thin glowing ring, transparent inside and out
    Spark,      // a four-pointed star burst growing and fading with the cell index
    Flash,      // a wide white flash
    Smoke,      // a soft puff of noise, denser in its middle
    Explosion,  // a fireball frame: white, yellow, orange, red, smoke as the index grows
    Debris,     // a tumbling shard, turned a step further each cell
    Feather,    // a feather: a tapering vane with a bright shaft
    Item,       // a pick-up: a gem turning about its upright axis over the cells
    Oni,        // a horned flying demon, its wings beating over the cells
    Bubble,     // a barrier bubble: a rim glow and a faint fill, pulsing with the index
    Splash,     // a water splash: a white crown of drops
    TalkPiece,  // the talk window's plates, frame pieces and caption strips
    Glyph,      // a sprite-font letter filling the cell, shaded from colour to accent
    EdgedGlyph, // the same in the colour with a dark edge of the accent
    Solid,      // the colour over the whole cell: the flat texels effects tint
    Fan,        // a disc unrolled: bright along the top edge (its centre), fading downwards
    HudPiece,   // a piece of the HUD by its cell number in the code (StandInHudArt)
    Flower,     // a flower seen from above: eight rounded petals about a bright heart
    ChainLink,  // an iron chain link: a thick oval ring with a highlight along its top
    SpikedBall, // a spiked iron ball: a shaded sphere inside a ring of pointed spikes
    Banner,     // the attract demo's banner: a dark band fading out at both ends between
                // bright rules, "DEMO PLAY" in glowing letters and a diamond either side
};

struct StandInPaint {
    uint32_t colour;   // main colour
    uint32_t accent;   // second colour (trim, core, glow)
    uint32_t index;    // cell index in its table (0 without cells)
    uint32_t count;    // cells in the table (1 without cells)
    uint32_t seed;     // from the list name, for noise and variation
    uint32_t code = 0; // the character a glyph cell shows
};

// Paints one cell; the canvas's clip is the cell and only the cell is drawn.
void PaintStandIn(Canvas& canvas, StandInLook look, const KitRect& cell, const StandInPaint& p);
