#pragma once
// The style table of the stand-in pictures of play: for a texture list (or a whole folder
// of them) and an image of it, the look that draws it, its two colours and where its cells
// are. Cells come from the game's own cell tables, so every sprite shows its own picture
// where the game cuts it; a row without cells draws one picture over the whole image.
// These rows read the tables of the core and the effects only, so that the effects' tests
// draw them without the later layers; the rows that read a later layer's cells are
// StandInStyles.h's. Later families add a row here (and, for a new kind of picture, a
// look).
#include "Platform/Image/PlatImage.h"
#include "tools/datakit/lib/StandInPainters.h"

#include <cstdint>
#include <string>
#include <vector>

struct SGpCell;

// The texel rectangles of image `image` of a list of that size; an empty rectangle keeps
// its index but draws nothing.
using StandInCellSource = std::vector<KitRect> (*)(uint32_t image, uint32_t width, uint32_t height);
// The character each cell of image `image` shows, for the glyph looks.
using StandInCodeSource = std::vector<uint32_t> (*)(uint32_t image);
// The look of cell `cell` of a row whose cells are of several kinds.
using StandInCellLooks = StandInLook (*)(uint32_t cell);
// The colour of cell `cell` of a row whose cells are of several colours.
using StandInCellColours = uint32_t (*)(uint32_t cell);

struct StandInStyle {
    const char* name; // list name, '/' separated, or a folder ending in '/' for its lists
    int32_t image;    // the list's image index, or -1 for every image
    StandInLook look;
    uint32_t colour, accent;
    StandInCellSource cells; // null: the whole image is one picture
    StandInCodeSource codes = nullptr;
    StandInCellLooks looks = nullptr;     // null: every cell in the row's look
    StandInCellColours colours = nullptr; // null: every cell in the row's colour
    // Cells the game stretches and sets edge to edge: a cell's texture coordinates start on
    // the edge of its first texel, so a filtered sample at its quad's first pixel takes half
    // of the texel before. Each cell's first column and row are repeated into the free
    // texels before it, so its pieces meet without a seam.
    bool repeatLeadingEdges = false;
};

// The first of the rows for image `image` of the list; null when none.
const StandInStyle* FindStandInStyleRow(const std::vector<StandInStyle>& rows,
                                        const std::string& listName, uint32_t image);
// The first row of this table for image `image` of the list; null when none.
const StandInStyle* FindStandInPlayStyle(const std::string& listName, uint32_t image);

// The texel rectangle a cell cuts from a texture of that size (mirroring undone).
KitRect StandInCellRect(const SGpCell& cell, uint32_t width, uint32_t height);

// Image `image` of the list drawn by its row, transparent where nothing is drawn.
plat::Image StandInStyledPicture(const StandInStyle& style, const std::string& listName,
                                 uint32_t image, uint32_t width, uint32_t height);

// Image `index` of the list as this table's row or the barrier's painter draws it; false
// when neither does.
bool DrawStandInPlayPicture(const std::string& listName, uint32_t index, uint32_t width,
                            uint32_t height, plat::Image* out);
// That picture, or the labelled panel where neither draws it.
plat::Image StandInPlayPicture(const std::string& listName, uint32_t index, uint32_t width,
                               uint32_t height);
